/*
 * Tests how the sale's item entry turns the text typed at the item prompt into an action through
 * `entrada(config)->resolve`. The action may fill the current item, record it at once, open the
 * search or the similars window, load a pre-sale, set the sale's client, or do nothing. The
 * fixture seeds nine products covering barcode, references, application text, scale codes, an
 * apagado one, ones without price and one short of stock. Tests record through
 * `venda().grava_item()` and read the local `venda` table to see what was stored. `sufixo`
 * commands set quantity, discount, price or total before the product is named, and
 * `ConfiguracaoEntrada` chooses full or quick mode.
 */
#include "tests/sale/sale_fixture.h"

#include "core/check_digits.h"
#include "sale/limites_item.h"

namespace {

using kv::sale::Acao;
using kv::sale::ConfiguracaoEntrada;
using kv::sale::Resolucao;
namespace tipo_linha = kv::sale::tipo_linha;

ConfiguracaoEntrada modo_completo()
{
    // Full mode turns special code ranges and the low-stock notice on. Its scale mask is the
    // leading 2, five code digits, six total digits and the check digit, which is the layout
    // etiqueta builds.
    ConfiguracaoEntrada c;
    c.rangeCodigos = true;
    c.aviso_estoque_baixo = true;
    c.mascaraBalanca = "2CCCCCTTTTTTD";
    return c;
}

ConfiguracaoEntrada modo_rapido()
{
    // Quick mode is full mode plus modo_rapido. There a named product is recorded at once
    // (GravarItem), and the suffix keys other than '*' work.
    ConfiguracaoEntrada c = modo_completo();
    c.modo_rapido = true;
    return c;
}

class ItemEntryTest : public kv::test::SaleTest {
protected:
    void SetUp() override
    {
        SaleTest::SetUp();
        // Product 1 carries the barcode, a similar group, stock 500 and a 10 % discount; the
        // discount gives its minimum price of 0.315.
        add_produto(1, "PAR-8", 0.35, {{"barra", "7891234567895"}, {"descricao", "PARAFUSO SEXTAVADO 8MM"},
                                      {"similar", "000010"}, {"qtde", 500.0},
                                      {"desconto", 10.0}});
        add_produto(2, "PAR-10", 0.45, {{"ref1", "ZX-1"}, {"descricao", "PARAFUSO SEXTAVADO 10MM"}});
        add_produto(3, "FIL-OL-5W", 39.9, {{"descricao", "FILTRO DE OLEO 5W30"}, {"produto", "filtro oleo motor 5w30"}});
        add_produto(4, "QUEIJO", 25.0, {{"codigo_balanca", 123}, {"un", "KG"}});
        add_produto(5, "APAGADO", 1.0, {{"barra", "7890000000017"}, {"apagado", true}});
        add_produto(6, "A%B", 2.0);
        add_produto(7, "AXB", 3.0);
        add_produto(8, "ROLHA", 0.0, {{"codigo_balanca", 124}});
        // Stock 3 against a minimum of 5 and an average of 10 triggers the low-stock notice.
        add_produto(9, "ESCASSO", 12.0, {{"qtde", 3.0}, {"minimo", 5.0}, {"medio", 10.0}});
    }

    Resolucao resolve(const QString& texto, ConfiguracaoEntrada config = modo_completo(), int cliente = 0)
    {
        return entrada(std::move(config))->resolve(texto, cliente);
    }

    // "2", five digits of scale code, six of the total in cents, check digit.
    static QString etiqueta(int codigoBalanca, int centavos)
    {
        // Traced for etiqueta(123, 750): "2", "00123" and "000750" make the twelve digits
        // 200123000750, and with_check_digit appends the thirteenth.
        return kv::core::with_check_digit(
            QString("2%1%2").arg(codigoBalanca, 5, 10, QChar('0')).arg(centavos, 6, 10, QChar('0')));
    }

    static QString com_digito_errado(const QString& codigo)
    {
        // Adds one to the last digit modulo 10, so the result differs from a valid code only in
        // its check digit.
        return codigo.left(12) + QString::number((codigo.right(1).toInt() + 1) % 10);
    }
};

TEST_P(ItemEntryTest, EveryWayOfNamingAProduct)
{
    const struct {
        const char* digitado;
        int codigo;
    } casos[] = {
        {"7891234567895", 1},          // exact barcode
        {"PAR-10", 2},                 // exact reference
        {"ZX", 2},                     // prefix of a further reference
        {"FIL-OL", 3},                 // reference prefix
        {"filtro 5w", 3},              // words of the application text, in order
        {"oleo filt", 3},              // and in any order
        {"A%", 6},                     // "%" is a character, not a wildcard
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.digitado);
        // novoprod starts a fresh item, so each case is checked on its own.
        venda().novoprod();
        const Resolucao r = resolve(c.digitado);
        EXPECT_EQ(r.acao, Acao::ItemPreenchido);
        EXPECT_EQ(item().codigo, c.codigo);
    }
    EXPECT_TRUE(alerts.texts().isEmpty());
}

TEST_P(ItemEntryTest, FullModeFillsTheItemForTheOperator)
{
    ASSERT_EQ(resolve("7891234567895").acao, Acao::ItemPreenchido);
    const auto& it = item();
    EXPECT_EQ(it.ref, "PAR-8");
    EXPECT_EQ(it.descricao, "PARAFUSO SEXTAVADO 8MM");
    EXPECT_DOUBLE_EQ(it.valor, 0.35);
    EXPECT_DOUBLE_EQ(it.liquidoUnitario, 0.35);
    EXPECT_DOUBLE_EQ(it.preco, 0.35);
    EXPECT_DOUBLE_EQ(it.minimo, 0.315) << "the price less the product's largest discount";
    EXPECT_DOUBLE_EQ(it.estoque, 500.0);
    EXPECT_EQ(it.qtde, 1.0);
    EXPECT_FALSE(it.promocao);
}

TEST_P(ItemEntryTest, SeveralMatchesOpenTheSearchOnThem)
{
    // "PAR" is a prefix of both PAR-8 and PAR-10, so instead of choosing one, resolve returns a
    // filter for the search window.
    const Resolucao r = resolve("PAR");
    ASSERT_EQ(r.acao, Acao::AbrirBusca);
    ASSERT_TRUE(r.filtro);
    kv::sale::ProductLookup produtos(db());
    const auto achados = produtos.lista(*r.filtro, kv::sale::OrdemBusca::Referencia, 10);
    ASSERT_EQ(achados.size(), 2u);
    // Ordered by reference as text, "PAR-10" sorts before "PAR-8".
    EXPECT_EQ(achados[0].ref, "PAR-10");
    EXPECT_EQ(achados[1].ref, "PAR-8");

    // Typing in the window narrows that filter further.
    const auto filtrado = kv::sale::filtro_texto("10mm", r.filtro, db().engine());
    const auto estreito = produtos.lista(filtrado, kv::sale::OrdemBusca::Descricao, 10);
    ASSERT_EQ(estreito.size(), 1u);
    EXPECT_EQ(estreito[0].codigo, 2);
    EXPECT_EQ(produtos.primeiro_que_comeca(*r.filtro, kv::sale::OrdemBusca::Descricao, "PARAFUSO SEXTAVADO 8")->codigo, 1);
    // The prefix match is case-sensitive: lower-case "parafuso" finds neither upper-case
    // description.
    EXPECT_FALSE(produtos.primeiro_que_comeca(*r.filtro, kv::sale::OrdemBusca::Descricao, "parafuso"));
}

TEST_P(ItemEntryTest, NothingFound)
{
    // Product 5 is apagado, so neither its barcode nor its reference finds it. Quotes, underscore
    // and percent are matched as plain characters.
    for (const char* digitado : {"7890000000017", "APAGADO", "NADA-DISSO", "O'BRIEN \"X\" _%", "ZZ_"}) {
        SCOPED_TRACE(digitado);
        alerts.clear();
        // A quantity of 4 set beforehand shows that a failed lookup resets the item to quantity 1.
        item().qtde = 4;
        const Resolucao r = resolve(digitado);
        EXPECT_EQ(r.acao, Acao::Nada);
        EXPECT_EQ(alerts.texts(), QStringList{kv::sale::kItemNaoEncontrado});
        EXPECT_EQ(item().qtde, 1.0) << "the item is cleared";
    }
}

TEST_P(ItemEntryTest, EmptyTextAndPointOpenWindows)
{
    // Empty text opens the search. A point does nothing until an item is filled, and then opens
    // the similars window with that product's group.
    EXPECT_EQ(resolve("").acao, Acao::AbrirBusca);
    EXPECT_EQ(resolve(".").acao, Acao::Nada);
    ASSERT_EQ(resolve("PAR-8").acao, Acao::ItemPreenchido);
    const Resolucao r = resolve(".");
    EXPECT_EQ(r.acao, Acao::AbrirSimilares);
    EXPECT_EQ(r.similar, "000010");
    kv::sale::ProductLookup produtos(db());
    ASSERT_EQ(produtos.similares("000010").size(), 1u);
}

TEST_P(ItemEntryTest, ScaleLabel)
{
    // Traced: 750 cents at 25.00 per KG is 0.3 kg, giving a total of 7.50, and focus is sent to
    // the discount.
    const Resolucao r = resolve(etiqueta(123, 750));
    EXPECT_EQ(r.acao, Acao::ItemPreenchido);
    EXPECT_TRUE(r.focoNoDesconto);
    EXPECT_EQ(item().codigo, 4);
    EXPECT_DOUBLE_EQ(item().qtde, 0.3);
    EXPECT_DOUBLE_EQ(item().valor, 25.0);
    EXPECT_DOUBLE_EQ(item().total, 7.5);

    // In quick mode the label is recorded at once: 1000 cents at 25.00 gives 0.4 kg and a net of
    // 10.00.
    ASSERT_EQ(entrada(modo_rapido())->resolve(etiqueta(123, 1000), 0).acao, Acao::GravarItem);
    ASSERT_TRUE(venda().grava_item());
    EXPECT_DOUBLE_EQ(local().scalar("select qtde from venda").toDouble(), 0.4);
    EXPECT_DOUBLE_EQ(local().scalar("select liquido from venda").toDouble(), 10.0);
}

TEST_P(ItemEntryTest, ScaleLabelOfAProductWithoutPriceIsRefused)
{
    // Product 8 has price 0, so no quantity can be derived from the label's total, and the item
    // stays empty.
    EXPECT_EQ(resolve(etiqueta(124, 500)).acao, Acao::Nada);
    EXPECT_EQ(alerts.texts(), QStringList{kv::sale::kSemPrecoParaQuantidade});
    EXPECT_EQ(item().codigo, 0);
}

TEST_P(ItemEntryTest, SpecialCodes)
{
    // A code starting 52 with a valid check digit is a pre-sale; the assertion pins the full code
    // the later cases use.
    const QString preVenda = kv::core::with_check_digit(u"520000001234");
    ASSERT_EQ(preVenda, "5200000012347");
    insertRow(db(), "cliente", {{"codigo", 21}, {"nome", "ANA PAULA"}, {"id", kv::core::with_check_digit(u"540100000021")}});

    Resolucao r = resolve(preVenda);
    EXPECT_EQ(r.acao, Acao::PreVenda);
    EXPECT_EQ(r.preVenda, preVenda);
    EXPECT_FALSE(r.salvarPreVenda) << "an empty sale loads the pre-sale";

    // A code starting 54 is matched against the client's whole id, check digit included, and
    // unknown ids are refused with an alert.
    r = resolve(kv::core::with_check_digit(u"540100000021"));
    EXPECT_EQ(r.acao, Acao::ClienteDaVenda);
    ASSERT_TRUE(r.cliente);
    EXPECT_EQ(r.cliente->codigo, 21);
    EXPECT_EQ(r.cliente->nome, "ANA PAULA");

    r = resolve(kv::core::with_check_digit(u"540100000099"));
    EXPECT_EQ(r.acao, Acao::Nada);
    EXPECT_EQ(alerts.texts().last(), kv::sale::kClienteNaoEncontrado);
}

TEST_P(ItemEntryTest, SpecialCodesNeedTheirSettingAndCheckDigit)
{
    // A product may carry such a barcode; without the setting or with a
    // wrong check digit it is looked up as one.
    const QString preVenda = kv::core::with_check_digit(u"520000001234");
    add_produto(20, "ETQ-1", 1.0, {{"barra", preVenda}});
    add_produto(21, "ETQ-2", 1.0, {{"barra", com_digito_errado(preVenda)}});
    ConfiguracaoEntrada semRange = modo_completo();
    semRange.rangeCodigos = false;
    // With rangeCodigos off, the pre-sale code is looked up as an ordinary barcode and finds
    // product 20.
    EXPECT_EQ(resolve(preVenda, semRange).acao, Acao::ItemPreenchido);
    EXPECT_EQ(item().codigo, 20);
    EXPECT_EQ(resolve(com_digito_errado(preVenda)).acao, Acao::ItemPreenchido);
    EXPECT_EQ(item().codigo, 21);
    // A scale label with a wrong check digit is neither read as a label nor found as a barcode.
    EXPECT_EQ(resolve(com_digito_errado(etiqueta(123, 750))).acao, Acao::Nada);
}

TEST_P(ItemEntryTest, TitlesBroughtToTheCounter)
{
    const QString receber = kv::core::with_check_digit(u"510000000041");
    const QString pagar = kv::core::with_check_digit(u"530000000007");
    // Ten days late: 3 % a month over 100,00 is 1,00; fine 2 %.
    insertRow(db(), "cr", {{"nro", 41}, {"codigo", 21}, {"nome", "ANA PAULA"}, {"documento", "NF-88/1"},
                           {"vencimento", QDate(2026, 2, 28)}, {"valor", 100.0}, {"jurop", 3.0}, {"multap", 2.0}});
    // Title 42 is baixado, so its code later resolves as not found.
    insertRow(db(), "cr", {{"nro", 42}, {"codigo", 21}, {"documento", receber.left(12) + "X"}, {"baixado", true}});
    insertRow(db(), "cp", {{"nro", 7}, {"codigo", 50}, {"documento", pagar}, {"valor", 35.0}});

    supervisor_autoriza();
    // A code starting 51 brings receivable 41 as a line after supervisor authorisation, and the
    // title's client becomes the sale's client.
    Resolucao r = resolve(receber);
    ASSERT_EQ(r.acao, Acao::ItemPreenchido);
    EXPECT_TRUE(r.focoNoDesconto);
    EXPECT_EQ(r.cliente->codigo, 21);
    EXPECT_EQ(item().tipovenda, tipo_linha::RecebimentoTitulo);
    EXPECT_EQ(item().codigo, 41);
    EXPECT_EQ(item().descricao, "RECTO. NF-88/1 VENC.28/02/2026");
    // Traced: 100.00 plus interest of 1.00 and a fine of 2.00 gives 103.00, while minimo stays at
    // the face value of 100.00.
    EXPECT_DOUBLE_EQ(item().valor, 103.0);
    EXPECT_DOUBLE_EQ(item().minimo, 100.0);
    ASSERT_TRUE(venda().grava_item());
    EXPECT_DOUBLE_EQ(venda().totais().cr, 103.0);
    // The stored line keeps interest, fine and the client's code in their own columns.
    const auto linha = *local().query_row("select tipo, vl_juro, vl_multa, codigocli from venda");
    EXPECT_EQ(linha.toInt("tipo"), tipo_linha::RecebimentoTitulo);
    EXPECT_DOUBLE_EQ(linha.toDouble("vl_juro"), 1.0);
    EXPECT_DOUBLE_EQ(linha.toDouble("vl_multa"), 2.0);
    EXPECT_EQ(linha.toInt("codigocli"), 21);

    supervisor_autoriza();
    // A code starting 53 brings the payable; client 50 is its codigo, and its description is the
    // scanned code itself.
    r = resolve(pagar, modo_completo(), 50);
    ASSERT_EQ(r.acao, Acao::ItemPreenchido);
    EXPECT_EQ(item().tipovenda, tipo_linha::TituloPagar);
    EXPECT_EQ(item().descricao, pagar);
    EXPECT_DOUBLE_EQ(item().valor, 35.0);

    const struct {
        QString codigo;
        bool autoriza;
        int cliente;
        const char* mensagem;
    } recusas[] = {
        {receber, false, 0, "Usuário não autorizado a realizar a operação !"},
        {receber, true, 33, "O título não é do cliente solicitado. Selecione o cliente adequado !!"},
        {kv::core::with_check_digit(u"510000000042"), true, 0, "O título solicitado não foi encontrado !!"},
        {kv::core::with_check_digit(u"530000000099"), true, 0, "O título solicitado não foi encontrado !!"},
    };
    // Each refusal resolves to Nada, and its message is the last alert.
    for (const auto& c : recusas) {
        SCOPED_TRACE(c.mensagem);
        c.autoriza ? supervisor_autoriza() : ninguem_autoriza();
        EXPECT_EQ(resolve(c.codigo, modo_completo(), c.cliente).acao, Acao::Nada);
        EXPECT_EQ(alerts.texts().last(), QString::fromUtf8(c.mensagem));
    }
    // Every title code asks for authorisation once, even when the title is then refused; the
    // receivable codes and the payable codes ask under different numbers.
    EXPECT_EQ(prompt().pedidos(), (QList<int>{227, 252, 227, 227, 227, 252}));
}

TEST_P(ItemEntryTest, SuffixCommands)
{
    auto completo = entrada(modo_completo());
    // In full mode only '*' works, setting the quantity for the product named next.
    ASSERT_TRUE(completo->sufixo('*', "3"));
    completo->resolve("7891234567895", 0);
    EXPECT_DOUBLE_EQ(item().qtde, 3.0);
    // Text that is not a number resets the quantity to 1 instead of keeping the earlier 3.
    ASSERT_TRUE(completo->sufixo('*', "3a"));
    EXPECT_DOUBLE_EQ(item().qtde, 1.0) << "invalid text";
    for (QChar tecla : {u'-', u'=', u'/', u'+'})
        EXPECT_FALSE(completo->sufixo(tecla, "2")) << "only in quick mode";

    auto rapido = entrada(modo_rapido());
    // Traced: '*' 3 gives 3 × 0.35 = 1.05. '-' 2,5 is 2.5 %, so 0.35 × 0.975 = 0.34125, stored as
    // 0.341. '=' sets the price to 12.90, and '/' 0,70 over a price of 0.35 gives quantity 2.
    // Comma and point both serve as the decimal separator.
    const struct {
        QChar tecla;
        const char* numero;
        double qtde, valor, descontop, liquido;
    } casos[] = {
        {u'*', "3", 3.0, 0.35, 0, 1.05},
        {u'-', "2,5", 1.0, 0.35, 2.5, 0.341},
        {u'=', "12.90", 1.0, 12.9, 0, 12.9},
        {u'/', "0,70", 2.0, 0.35, 0, 0.7},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.numero);
        // limpa_venda empties the table, so each query_row reads the one new line.
        venda().limpa_venda();
        ASSERT_TRUE(rapido->sufixo(c.tecla, c.numero));
        ASSERT_EQ(rapido->resolve("PAR-8", 0).acao, Acao::GravarItem);
        ASSERT_TRUE(venda().grava_item());
        const auto linha = *local().query_row("select qtde, valor, descontop, liquido from venda");
        EXPECT_DOUBLE_EQ(linha.toDouble("qtde"), c.qtde);
        EXPECT_DOUBLE_EQ(linha.toDouble("valor"), c.valor);
        EXPECT_DOUBLE_EQ(linha.toDouble("descontop"), c.descontop);
        EXPECT_NEAR(linha.toDouble("liquido"), c.liquido, 1e-9);
    }
    // '+' with no number opens the search.
    EXPECT_EQ(rapido->sufixo('+', "")->acao, Acao::AbrirBusca);
}

TEST_P(ItemEntryTest, SuffixNumbersNoFieldCanShowAreRefused)
{
    auto rapido = entrada(modo_rapido());
    // Twenty-one nines fit no quantity, discount, price or total field. Each key refuses the value
    // with an alert instead of throwing, and the item keeps quantity 1 with no subtotal.
    const QString enorme(21, u'9');
    for (QChar tecla : {u'*', u'-', u'=', u'/'}) {
        SCOPED_TRACE(tecla.toLatin1());
        alerts.clear();
        std::optional<Resolucao> feito;
        EXPECT_NO_THROW(feito = rapido->sufixo(tecla, enorme));
        ASSERT_TRUE(feito.has_value());
        EXPECT_EQ(feito->acao, Acao::Nada);
        EXPECT_EQ(alerts.texts(), QStringList{kv::sale::kValorForaDoLimite});
        EXPECT_DOUBLE_EQ(item().qtde, 1.0) << "the item is as it was";
        EXPECT_EQ(item().subtotalDefinido, false);
    }
    // A line total may have a digit more than a quantity or a price.
    ASSERT_TRUE(rapido->sufixo(u'/', "999999999"));
    EXPECT_TRUE(item().subtotalDefinido);
}

TEST_P(ItemEntryTest, FoundProductStoresItsBarcode)
{
    auto rapido = entrada(modo_rapido());
    ASSERT_EQ(rapido->resolve("7891234567895", 0).acao, Acao::GravarItem);
    ASSERT_TRUE(venda().grava_item());
    // The typed barcode is stored on the recorded line.
    EXPECT_EQ(local().scalar("select barra from venda").toString(), "7891234567895");
}

TEST_P(ItemEntryTest, QuickModeTotalOverAProductWithoutPriceIsRefused)
{
    add_produto(30, "SEM-PRECO", 0.0);
    auto rapido = entrada(modo_rapido());
    // A total of 10 over price 0 cannot give a quantity, so naming the product is refused.
    ASSERT_TRUE(rapido->sufixo('/', "10"));
    EXPECT_EQ(rapido->resolve("SEM-PRECO", 0).acao, Acao::Nada);
    EXPECT_EQ(alerts.texts(), QStringList{kv::sale::kSemPrecoParaQuantidade});
}

TEST_P(ItemEntryTest, PromotionRunsByDateAndTime)
{
    const QDate hoje = agora().date();
    // Ended yesterday, starts later today, and one running until 15:00.
    insertRow(db(), "ofertas", {{"codigo", 3}, {"venda", 29.9}, {"dti", hoje.addDays(-9)}, {"hi", QTime(0, 0)},
                                {"dtf", hoje.addDays(-1)}, {"hf", QTime(23, 59)}});
    insertRow(db(), "ofertas", {{"codigo", 3}, {"venda", 19.9}, {"dti", hoje}, {"hi", QTime(18, 0)},
                                {"dtf", hoje.addDays(2)}, {"hf", QTime(12, 0)}});
    insertRow(db(), "ofertas", {{"codigo", 3}, {"venda", 34.9}, {"dti", hoje.addDays(-2)}, {"hi", QTime(8, 0)},
                                {"dtf", hoje}, {"hf", QTime(15, 0)}});
    // The offer that ended yesterday is ignored and the one running until 15:00 applies, while
    // preco keeps the list price.
    resolve("FIL-OL-5W");
    EXPECT_TRUE(item().promocao);
    EXPECT_DOUBLE_EQ(item().valor, 34.9);
    EXPECT_DOUBLE_EQ(item().preco, 39.9);

    // At 15:00:01 the 34.90 offer has ended and the 18:00 one has not begun, so the list price
    // applies. At exactly 18:00 the 19.90 offer runs, so a start time is inclusive.
    clock.set({hoje, QTime(15, 0, 1)});
    venda().novoprod();
    resolve("FIL-OL-5W");
    EXPECT_FALSE(item().promocao);
    EXPECT_DOUBLE_EQ(item().valor, 39.9);

    clock.set({hoje, QTime(18, 0)});
    venda().novoprod();
    resolve("FIL-OL-5W");
    EXPECT_DOUBLE_EQ(item().valor, 19.9);
}

TEST_P(ItemEntryTest, LowStockNotice)
{
    resolve("ESCASSO");
    // With minimum 5, average 10 and stock 3, the suggestion is 7 units, written with a comma
    // decimal and one beep.
    EXPECT_EQ(alerts.texts(), QStringList{"Estoque baixo - Sugestão de compra: 7,00 unidades !"});
    EXPECT_EQ(alerts.beeps(), 1);

    alerts.clear();
    ConfiguracaoEntrada semAviso = modo_completo();
    semAviso.aviso_estoque_baixo = false;
    // With the notice off, neither the scarce product nor a well-stocked one alerts.
    resolve("ESCASSO", semAviso);
    resolve("PAR-8");
    EXPECT_TRUE(alerts.texts().isEmpty());
}

TEST_P(ItemEntryTest, DescriptionOfTheOperatorsOwn)
{
    auto completo = entrada(modo_completo());
    // altera_descricao refuses until a product is filled.
    EXPECT_FALSE(completo->altera_descricao()) << "no product yet";
    completo->resolve("PAR-8", 0);
    ASSERT_TRUE(completo->altera_descricao());

    ninguem_autoriza();
    // Without authorisation the description stays as it was and the refusal is told.
    completo->confirma_descricao("PARAFUSO ESPECIAL");
    EXPECT_EQ(item().descricao, "PARAFUSO SEXTAVADO 8MM");
    EXPECT_EQ(alerts.texts(), QStringList{kv::sale::kDescricaoNaoAutorizada});

    supervisor_autoriza();
    completo->confirma_descricao("PARAFUSO 'ESPECIAL' 100%");
    ASSERT_TRUE(venda().grava_item());
    const auto linha = *local().query_row("select descricao, descricao_alternativa from venda");
    // Quotes and the percent sign become spaces in both description columns.
    EXPECT_EQ(linha.toString("descricao"), "PARAFUSO  ESPECIAL  100 ");
    EXPECT_EQ(linha.toString("descricao_alternativa"), "PARAFUSO  ESPECIAL  100 ");
    // Each confirmation asks for authorisation, the refused one included.
    EXPECT_EQ(prompt().pedidos(), (QList<int>{223, 223}));

    ConfiguracaoEntrada bloqueado = modo_completo();
    bloqueado.bloqueiaDescricao = true;
    auto travado = entrada(bloqueado);
    travado->resolve("PAR-8", 0);
    // With bloqueiaDescricao set the change is refused even with a product filled, and the alert
    // says it is blocked.
    EXPECT_FALSE(travado->altera_descricao());
    EXPECT_EQ(alerts.texts().last(), kv::sale::kDescricaoBloqueada);
}

TEST_P(ItemEntryTest, SettingsReadFromTheTerminalAndTheShop)
{
    insertRow(local(), "path", {{"KV_formaoperacao", 1}, {"KV_Habilitar_Range_Codigo_de_Barras", true},
                                {"KV_Mostrar_Mensagem_Estoque_baixo", false}, {"KV_block_altera_descricao_prod", true}});
    insertRow(db(), "sistema", {{"codigo", 1}, {"balanca_mascara_leitura", "2CCCCCCTTTTTD"}, {"tolerancia", 5}});
    // The mode and switches come from the terminal's path row, with KV_formaoperacao 1 meaning
    // quick mode; the scale mask and the day tolerance come from the shop's sistema row.
    const ConfiguracaoEntrada c = kv::sale::le_configuracao_entrada(local(), db());
    EXPECT_TRUE(c.modo_rapido);
    EXPECT_TRUE(c.rangeCodigos);
    EXPECT_FALSE(c.aviso_estoque_baixo);
    EXPECT_TRUE(c.bloqueiaDescricao);
    EXPECT_EQ(c.mascaraBalanca, "2CCCCCCTTTTTD");
    EXPECT_EQ(c.toleranciaDias, 5);
}

// The TEST_P cases above run only through this instantiation.
KV_BOTH_ENGINES(ItemEntryTest);

} // namespace
