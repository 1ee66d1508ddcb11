#pragma once
// What the product code field of the sale screen does with the text typed or
// scanned into it: products by code, barcode, reference or words, scale
// labels, the shop's 13-digit codes for pre-sales, customer cards and
// titles, and the suffix commands for quantity, discount, price and total.

#include "data/connection.h"
#include "data/operators/operator_session.h"
#include "platform/alerts.h"
#include "platform/clock.h"
#include "sale/product_lookup.h"
#include "sale/titulo.h"
#include "sale/venda_em_curso.h"

#include <QString>

#include <optional>

namespace kv::sale {

inline const QString kItemNaoEncontrado = QStringLiteral("O ítem solicitado não foi encontrado ?");
inline const QString kClienteNaoEncontrado = QStringLiteral("O cliente solicitado não foi encontrado !");
inline const QString kDescricaoBloqueada =
    QStringLiteral("Terminal configurado para não permitir alteração de descrição!");
inline const QString kDescricaoNaoAutorizada = QStringLiteral("Usuário não autorizado a efetuar a operação (223) !");

struct ConfiguracaoEntrada {
    bool modo_rapido = false;         // `path`.`KV_formaoperacao` 1
    bool rangeCodigos = false;       // `path`.`KV_Habilitar_Range_Codigo_de_Barras`
    bool aviso_estoque_baixo = false;  // `path`.`KV_Mostrar_Mensagem_Estoque_baixo`
    bool bloqueiaDescricao = false;  // `path`.`KV_block_altera_descricao_prod`
    QString mascaraBalanca;          // `sistema`.`balanca_mascara_leitura`
    int toleranciaDias = 0;          // `sistema`.`tolerancia`
};

// The lowest unit price the product may be sold at: its price less its
// maximum discount, or the price itself when that leaves nothing.
double preco_minimo(const ProdutoCadastro& produto);

ConfiguracaoEntrada le_configuracao_entrada(data::Connection& local, data::Connection& shared);

enum class Acao {
    Nada,            // the field is cleared; any message was shown
    ItemPreenchido,  // full mode: the operator completes the line
    GravarItem,      // quick mode: the line is stored at once
    AbrirBusca,      // the product search window, on `filtro` when set
    AbrirSimilares,  // the similarity table of `similar`
    ClienteDaVenda,  // a customer card: `cliente` becomes the sale's customer
    PreVenda,        // a pre-sale label
};

struct ClienteIdentificado {
    int codigo = 0;
    QString nome;
};

struct Resolucao {
    Acao acao = Acao::Nada;
    // Full mode: the focus goes to the discount field (scale labels and
    // titles) rather than to the quantity.
    bool focoNoDesconto = false;
    std::optional<FiltroProdutos> filtro;
    QString similar;
    // A customer card, or the customer of a title put into the sale.
    std::optional<ClienteIdentificado> cliente;
    QString preVenda;
    // With something to pay the sale is saved under the label; otherwise the
    // pre-sale of the label is loaded.
    bool salvarPreVenda = false;
};

class EntradaDeItem {
public:
    EntradaDeItem(data::Connection& shared, VendaEmCurso& venda, data::OperatorSession& operador,
                  platform::Alerts& alerts, const platform::Clock& clock, ConfiguracaoEntrada config);

    // Enter in the field. `clienteDaVenda` is the sale's customer, 0 while
    // none was chosen.
    Resolucao resolve(const QString& digitado, int clienteDaVenda);

    // A key typed after a number. Nothing when the key is no command in this
    // mode (it is typed as a character); otherwise the field is cleared.
    std::optional<Resolucao> sufixo(QChar tecla, const QString& digitado);

    // The product chosen in the search window (`daBusca`) or the similarity
    // table fills the item.
    Resolucao escolhido(const ProdutoCadastro& produto, bool daBusca);

    // The button "Alterar a descrição do item": true when the description
    // may now be typed over.
    bool altera_descricao();
    // Leaving the description field: a text of the operator's own needs
    // access 223, else the product's description comes back.
    void confirma_descricao(const QString& digitada);

private:
    Resolucao busca_produto(const QString& codigo);
    Resolucao encontrado(const ProdutoCadastro& produto);
    Resolucao etiqueta_balanca(const QString& codigo);
    Resolucao codigo_especial(const QString& codigo, int clienteDaVenda);
    Resolucao titulo(const QString& codigo, TipoTitulo tipo, int clienteDaVenda);
    void aviso_estoque_baixo(const ProdutoCadastro& produto, bool daBusca);
    void preenche(const ProdutoCadastro& produto, double precoVenda, bool promocao);
    double preco_agora(const ProdutoCadastro& produto, bool& promocao);
    Resolucao sem_preco();
    Resolucao nao_encontrado();

    data::Connection& db_;
    VendaEmCurso& venda_;
    data::OperatorSession& operador_;
    platform::Alerts& alerts_;
    const platform::Clock& clock_;
    ConfiguracaoEntrada config_;
    ProductLookup produtos_;
};

} // namespace kv::sale
