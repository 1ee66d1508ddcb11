/*
 * Turns what the operator types in the sale's item field into a Resolucao telling the sale screen
 * what to do next, filling the sale's current item on the way. resolve picks the path: product
 * search, similars, scale label, range codes (pre-sale, customer, title) or product lookup. sufixo
 * stores the quantity, discount, price or total typed before a code, and encontrado then uses
 * them. In fast mode a found product is recorded at once with GravarItem; otherwise the item is
 * filled for the operator to review.
 */
#include "sale/entrada_de_item.h"

#include "core/check_digits.h"
#include "core/numbers.h"
#include "sale/totais_linha.h"
#include "sale/oferta.h"
#include "sale/etiqueta_balanca.h"
#include "sale/limites_item.h"

namespace kv::sale {

namespace {

inline const QString kTituloNaoEncontrado = QStringLiteral("O título solicitado não foi encontrado !!");
inline const QString kTituloDeOutroCliente =
    QStringLiteral("O título não é do cliente solicitado. Selecione o cliente adequado !!");
inline const QString kTituloNaoAutorizado = QStringLiteral("Usuário não autorizado a realizar a operação !");


// The number typed before a suffix key: digits, commas and points only.
std::optional<double> numero_digitado(const QString& digitado)
{
    // Empty input, or any character other than an ASCII digit, comma or point, gives no number;
    // QChar::isDigit alone would also pass digits of other scripts, hence the <= '9' test. Points
    // become commas, so "1.5" and "1,5" reach core::valor_texto alike.
    if (digitado.isEmpty())
        return std::nullopt;
    for (const QChar c : digitado)
        if (!(c.isDigit() && c.unicode() <= '9') && c != u',' && c != u'.')
            return std::nullopt;
    QString texto = digitado;
    texto.replace(u'.', u',');
    return core::valor_texto(texto);
}

// The suffix keys that take the number typed before them.
bool eh_sufixo_numerico(QChar tecla, bool modoRapido)
{
    // '*' takes a number in both modes, and '-', '=' and '/' only in fast mode; '+' never takes
    // one.
    return tecla == u'*' || (modoRapido && (tecla == u'-' || tecla == u'=' || tecla == u'/'));
}

bool comeca_com(const QString& codigo, const char* prefixo)
{
    return codigo.startsWith(QLatin1String(prefixo));
}

Resolucao com(Acao acao)
{
    Resolucao r;
    r.acao = acao;
    return r;
}

Resolucao abre_busca(std::optional<FiltroProdutos> filtro)
{
    Resolucao r = com(Acao::AbrirBusca);
    r.filtro = std::move(filtro);
    return r;
}

Resolucao preenchido(bool focoNoDesconto, std::optional<ClienteIdentificado> cliente = std::nullopt)
{
    Resolucao r = com(Acao::ItemPreenchido);
    r.focoNoDesconto = focoNoDesconto;
    r.cliente = std::move(cliente);
    return r;
}

} // namespace

double preco_minimo(const ProdutoCadastro& p)
{
    // The sale price less its discount percent: venda 10 with desconto 15 gives 8.5. A discount of
    // 100 or more gives zero or less, and then the full price is used.
    const double vlminimo = p.venda - p.venda * p.desconto / 100.0;
    return vlminimo > 0 ? vlminimo : p.venda;
}

ConfiguracaoEntrada le_configuracao_entrada(data::Connection& local, data::Connection& shared)
{
    ConfiguracaoEntrada c;
    // Each field keeps ConfiguracaoEntrada's default when its path or sistema row is missing. Fast
    // mode means KV_formaoperacao equals 1.
    if (const auto path = local.query_row(QStringLiteral(
            "select KV_formaoperacao, KV_Habilitar_Range_Codigo_de_Barras, KV_Mostrar_Mensagem_Estoque_baixo, "
            "KV_block_altera_descricao_prod from path"))) {
        c.modo_rapido = path->toInt("KV_formaoperacao") == 1;
        c.rangeCodigos = path->toBool("KV_Habilitar_Range_Codigo_de_Barras");
        c.aviso_estoque_baixo = path->toBool("KV_Mostrar_Mensagem_Estoque_baixo");
        c.bloqueiaDescricao = path->toBool("KV_block_altera_descricao_prod");
    }
    if (const auto sistema = shared.query_row(QStringLiteral("select balanca_mascara_leitura, tolerancia from sistema"))) {
        c.mascaraBalanca = sistema->toString("balanca_mascara_leitura");
        c.toleranciaDias = sistema->toInt("tolerancia");
    }
    return c;
}

EntradaDeItem::EntradaDeItem(data::Connection& shared, VendaEmCurso& venda, data::OperatorSession& operador,
                             platform::Alerts& alerts, const platform::Clock& clock, ConfiguracaoEntrada config)
    : db_(shared), venda_(venda), operador_(operador), alerts_(alerts), clock_(clock), config_(std::move(config)),
      produtos_(shared)
{
}

Resolucao EntradaDeItem::resolve(const QString& digitado, int clienteDaVenda)
{
    const QString codigo = digitado.trimmed();
    if (codigo.isEmpty())
        return com(Acao::AbrirBusca);
    // "." opens the similars only for a current item that holds a product (codigo > 0) with a
    // similar group; otherwise a default Resolucao is returned.
    if (codigo == QLatin1String(".")) {
        const ItemVenda& item = venda_.item();
        if (item.codigo > 0 && !item.similar.isEmpty()) {
            Resolucao r = com(Acao::AbrirSimilares);
            r.similar = item.similar;
            return r;
        }
        return {};
    }
    // Only a 13-character code with a valid EAN-13 check digit takes the special paths. A leading
    // "2" is tried as a scale label before the range prefixes. Everything else goes to the product
    // lookup, including a range code while rangeCodigos is off.
    if (codigo.size() == 13 && core::is_valid_ean13(codigo)) {
        if (comeca_com(codigo, "2"))
            return etiqueta_balanca(codigo);
        if (config_.rangeCodigos && (comeca_com(codigo, "52") || comeca_com(codigo, "54") || comeca_com(codigo, "51")
                                     || comeca_com(codigo, "53")))
            return codigo_especial(codigo, clienteDaVenda);
    }
    return busca_produto(codigo);
}

Resolucao EntradaDeItem::busca_produto(const QString& codigo)
{
    const Busca busca = produtos_.busca_produto(codigo);
    // Several matches open the search already filtered. No match shows a message and calls
    // novoprod. A single match is checked for low stock by the typed-code rule before it is filled
    // in.
    if (busca.varios)
        return abre_busca(busca.varios);
    if (!busca.produto)
        return nao_encontrado();
    aviso_estoque_baixo(*busca.produto, false);
    return encontrado(*busca.produto);
}

std::optional<Resolucao> EntradaDeItem::sufixo(QChar tecla, const QString& digitado)
{
    ItemVenda& item = venda_.item();
    const std::optional<double> numero = numero_digitado(digitado);
    if (numero && eh_sufixo_numerico(tecla, config_.modo_rapido)) {
        // '/' is a total and is checked against kMaiorTotal; every other number is checked against
        // kMaiorQuantidadeOuPreco. An out-of-range number beeps and returns an empty Resolucao, so
        // nothing is stored.
        const double maior = tecla == u'/' ? kMaiorTotal : kMaiorQuantidadeOuPreco;
        if (const std::optional<QString> motivo = numero_fora_do_limite(*numero, maior)) {
            alerts_.beep();
            alerts_.message(*motivo);
            return Resolucao{};
        }
    }
    if (tecla == u'*') {
        // No number, or text that is not a number, sets the quantity to 1. The subtotal state is
        // cleared, so a total typed earlier with '/' no longer drives the quantity.
        item.qtde = numero ? regra3(*numero) : 1.0;
        item.subtotalDefinido = false;
        item.subtotal = 0;
        item.total = 0;
        return Resolucao{};
    }
    if (!config_.modo_rapido)
        return std::nullopt;
    switch (tecla.unicode()) {
    case '-':
        item.descontop = numero ? regra2(*numero) : 0.0;
        return Resolucao{};
    case '=':
        item.valor = numero ? regra3(*numero) : 0.0;
        return Resolucao{};
    case '/':
        item.subtotal = numero ? regra2(*numero) : 0.0;
        // A total fixes the quantity at 1 for now, and encontrado later divides it by the unit
        // price. A zero total leaves subtotalDefinido false.
        item.subtotalDefinido = item.subtotal > 0;
        item.total = item.subtotal;
        item.qtde = 1;
        return Resolucao{};
    case '+':
        return com(Acao::AbrirBusca);
    default:
        return std::nullopt;
    }
}

Resolucao EntradaDeItem::escolhido(const ProdutoCadastro& produto, bool daBusca)
{
    if (daBusca)
        aviso_estoque_baixo(produto, true);
    return encontrado(produto);
}

double EntradaDeItem::preco_agora(const ProdutoCadastro& produto, bool& promocao)
{
    // An offer is looked up only when the product allows one. promocao reports whether one
    // applied; without one the catalogue price venda is used.
    const std::optional<double> oferta =
        produto.podeTerOferta ? preco_promocional(db_, produto.codigo, clock_.now()) : std::nullopt;
    promocao = oferta.has_value();
    return oferta.value_or(produto.venda);
}

void EntradaDeItem::preenche(const ProdutoCadastro& p, double precoVenda, bool promocao)
{
    ItemVenda& item = venda_.item();
    item.similar = p.similar;
    item.codigo = p.codigo;
    item.ref = p.ref;
    item.marca = p.marca;
    item.barra = p.barra;
    item.descricao = p.descricao;
    item.descricaoProduto = p.descricao;
    item.un = p.un;
    item.estoque = regra3(p.qtde);
    item.preco = p.venda;
    item.custo = p.custo;
    item.dtCompra = p.dtCompra;
    item.dtVenda = p.dtVenda;
    item.codigoGrupo = p.codigoGrupo;
    item.linha = p.linha;
    item.prateleira = p.prateleira;
    item.box = p.box;
    item.minimo = preco_minimo(p);
    item.promocao = promocao;
    item.vBCSTRet = p.vBCSTRet;
    item.vICMSSTRet = p.vICMSSTRet;
    item.pST = p.pST;
    item.tipovenda = tipo_linha::Venda;
    // A quantity already set, by '*' or by a scale label, is kept; only an unset one becomes 1.
    if (item.qtde == 0)
        item.qtde = 1;
    // Fast mode keeps the price and discount typed with '=' and '-'; normal mode resets them to
    // the current price with no discount.
    if (!config_.modo_rapido) {
        item.valor = precoVenda;
        item.descontop = 0;
        item.descontoUnitario = 0;
        item.liquidoUnitario = precoVenda;
    }
}

Resolucao EntradaDeItem::encontrado(const ProdutoCadastro& produto)
{
    bool promocao = false;
    const double preco = preco_agora(produto, promocao);
    ItemVenda& item = venda_.item();
    if (config_.modo_rapido && item.valor == 0)
        item.valor = preco;
    preenche(produto, preco, promocao);
    if (!config_.modo_rapido)
        return preenchido(false);
    // A total typed with '/' becomes a quantity: total 10 at price 4 gives 2.5. A price that
    // rounds to zero or less stops at sem_preco instead of being divided by.
    if (item.subtotalDefinido) {
        if (regra3(item.valor) <= 0)
            return sem_preco();
        item.qtde = item.subtotal / item.valor;
    }
    aplica_unitarios(item);
    return com(Acao::GravarItem);
}

Resolucao EntradaDeItem::etiqueta_balanca(const QString& codigo)
{
    const std::optional<EtiquetaBalanca> etiqueta = le_etiqueta_balanca(codigo, config_.mascaraBalanca);
    const std::optional<ProdutoCadastro> produto =
        etiqueta ? produtos_.por_codigo_balanca(etiqueta->codigoBalanca) : std::nullopt;
    if (!produto) {
        // An in-store code that names no weighed product may still be some
        // product's own barcode.
        return busca_produto(codigo);
    }
    bool promocao = false;
    // The label's total divided by the rounded current price gives the quantity: a total of 12.50
    // at price 25 gives 0.5. A price of zero or less is refused before the division.
    const double preco = regra3(preco_agora(*produto, promocao));
    if (preco <= 0)
        return sem_preco();
    ItemVenda& item = venda_.item();
    item.total = regra2(etiqueta->total);
    item.valor = preco;
    item.qtde = regra3(item.total / preco);
    preenche(*produto, preco, promocao);
    if (!config_.modo_rapido)
        return preenchido(true);
    aplica_unitarios(item);
    return com(Acao::GravarItem);
}

Resolucao EntradaDeItem::codigo_especial(const QString& codigo, int clienteDaVenda)
{
    if (comeca_com(codigo, "52")) {
        Resolucao r = com(Acao::PreVenda);
        r.preVenda = codigo;
        r.salvarPreVenda = venda_.totais().aPagar > 0;
        return r;
    }
    if (comeca_com(codigo, "54")) {
        const std::optional<data::Row> cliente =
            db_.query_row(QStringLiteral("select codigo, nome from cliente where id=?"), {codigo});
        if (!cliente) {
            alerts_.beep();
            alerts_.message(kClienteNaoEncontrado);
            return {};
        }
        Resolucao r = com(Acao::ClienteDaVenda);
        r.cliente = ClienteIdentificado{cliente->toInt("codigo"), cliente->toString("nome")};
        return r;
    }
    // resolve passes only the four range prefixes here, so a code not starting with "52", "54" or
    // "51" is taken as a payable title.
    return titulo(codigo, comeca_com(codigo, "51") ? TipoTitulo::Receber : TipoTitulo::Pagar, clienteDaVenda);
}

Resolucao EntradaDeItem::titulo(const QString& codigo, TipoTitulo tipo, int clienteDaVenda)
{
    const bool receber = tipo == TipoTitulo::Receber;
    if (!operador_.verifica_acesso(receber ? data::codigo_acesso::ReceberTitulo : data::codigo_acesso::PagarTitulo)) {
        alerts_.message(kTituloNaoAutorizado);
        return {};
    }
    const std::optional<Titulo> t = busca_titulo(db_, tipo, codigo, config_.toleranciaDias, clock_.today());
    if (!t) {
        alerts_.message(kTituloNaoEncontrado);
        return {};
    }
    // A sale with no customer (0) takes the title's customer through the returned
    // ClienteIdentificado; a sale with a different customer is refused.
    if (clienteDaVenda > 0 && clienteDaVenda != t->cliente) {
        alerts_.beep();
        alerts_.message(kTituloDeOutroCliente);
        return {};
    }
    venda_.novoprod();
    ItemVenda& item = venda_.item();
    item.codigo = t->nro;
    item.ref = t->documento;
    item.codigo_cliente = t->cliente;
    item.estoque = 0;
    item.qtde = 1;
    item.descontop = 0;
    if (receber) {
        item.descricao = !t->descricao.isEmpty()
            ? t->descricao
            : QStringLiteral("RECTO. ") + t->documento + QStringLiteral(" VENC.") + t->vencimento.toString("dd/MM/yyyy");
        // A receivable is priced at t->total(), while minimo keeps the title's own valor, and
        // interest and fine are stored apart.
        item.valor = item.preco = item.liquidoUnitario = t->total();
        item.minimo = t->valor;
        item.vlJuro = t->juro;
        item.vlMulta = t->multa;
        item.tipovenda = tipo_linha::RecebimentoTitulo;
    } else {
        item.descricao = t->descricao.isEmpty() ? t->documento : t->descricao;
        item.valor = item.preco = item.liquidoUnitario = t->valor;
        item.tipovenda = tipo_linha::TituloPagar;
    }
    return preenchido(true, ClienteIdentificado{t->cliente, t->nome});
}

bool EntradaDeItem::altera_descricao()
{
    ItemVenda& item = venda_.item();
    // An empty description means there is nothing to edit; with bloqueiaDescricao set, the edit is
    // refused with a message.
    if (item.descricao.isEmpty())
        return false;
    if (config_.bloqueiaDescricao) {
        alerts_.message(kDescricaoBloqueada);
        return false;
    }
    item.descricaoAlterada = true;
    return true;
}

void EntradaDeItem::confirma_descricao(const QString& digitada)
{
    ItemVenda& item = venda_.item();
    // Typing back the catalogue description needs no permission. Any other text needs
    // AlterarDescricao, and a refusal restores the catalogue text.
    if (digitada == item.descricaoProduto) {
        item.descricao = digitada;
        return;
    }
    if (!operador_.verifica_acesso(data::codigo_acesso::AlterarDescricao)) {
        alerts_.message(kDescricaoNaoAutorizada);
        item.descricao = item.descricaoProduto;
        return;
    }
    item.descricao = digitada;
}

void EntradaDeItem::aviso_estoque_baixo(const ProdutoCadastro& p, bool daBusca)
{
    if (!config_.aviso_estoque_baixo)
        return;
    // From the search, stock at or below the minimum warns unless the stock is negative; from a
    // typed code it warns only when a minimum above zero is set. A minimum of 5, stock of 3 and
    // average of 10 suggest 10 - 3 = 7 units.
    const bool baixo = daBusca ? p.minimo >= p.qtde && p.qtde >= 0 : p.minimo >= p.qtde && p.minimo > 0;
    if (!baixo)
        return;
    alerts_.beep();
    alerts_.message(QStringLiteral("Estoque baixo - Sugestão de compra: ")
                    + core::format_number(p.medio - p.qtde, core::NumberRule::Dec2) + QStringLiteral(" unidades !"));
}

Resolucao EntradaDeItem::sem_preco()
{
    alerts_.beep();
    alerts_.message(kSemPrecoParaQuantidade);
    venda_.novoprod();
    return {};
}

Resolucao EntradaDeItem::nao_encontrado()
{
    alerts_.message(kItemNaoEncontrado);
    venda_.novoprod();
    return {};
}

} // namespace kv::sale
