#pragma once
// The sale being rung up, over the terminal's working tables `venda`,
// `venda1` and `venda2`. Everything is on disk as soon as it is stored, so a
// sale interrupted by a restart is simply read back.

#include "data/connection.h"
#include "data/operators/operator_session.h"
#include "platform/alerts.h"
#include "platform/clock.h"
#include "sale/item_venda.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

#include <optional>

namespace kv::sale {

inline const QString kNaoAutorizadoMinimo = QStringLiteral("Usuário não autorizado para a operacao !");
inline const QString kItemNaoAlteravel = QStringLiteral("Não é possível alterar este ítem !!");
inline const QString kDevolucaoMaiorQueVenda = QStringLiteral("Devolução com quantidade maior que existente na Venda!");
inline const QString kItemForaDaVenda = QStringLiteral("O ítem em edição não está mais na venda !");
inline const QString kSemPrecoParaQuantidade =
    QStringLiteral("Produto sem preço de venda: não é possível calcular a quantidade !");
// `venda1` payment form of a payable title paid with a voucher.
inline const QString kFormaValeCompras = QStringLiteral("VALE COMPRAS");

// Column values of one `venda` row.
using ValoresLinha = QList<QPair<QString, QVariant>>;

// Appends a row to `venda`; texts are cut to their columns' widths.
void acrescenta_linha_venda(data::Connection& local, const ValoresLinha& valores);

// Sale-screen totals (Venda_Total_*) and the amount to pay (edtpgto).
struct TotaisVenda {
    double bruto = 0;
    double desconto = 0;
    double liquido = 0;
    double minimo = 0;
    double mo = 0;
    double despesas = 0;
    double devolucao = 0;
    double cr = 0;
    double aPagar = 0;  // liquido minus devolucao, by the 2-decimal rule
};

// Goods coming back from a completed sale (return mode).
struct ModoDevolucao {
    int cupom = 0;
    int item = 0;
    int destino = 0;  // 0 stock, 1 losses and damages, 2 warranty
    int codigo_cliente = 1;
    QString nomeCliente = QStringLiteral("CONSUMIDOR");
    // What of the item is still in the sale being returned, when known.
    std::optional<double> saldo = std::nullopt;
};

class VendaEmCurso {
public:
    VendaEmCurso(data::Connection& local, data::OperatorSession& operador, platform::Alerts& alerts,
                 const platform::Clock& clock)
        : db_(local), operador_(operador), alerts_(alerts), clock_(clock) {}

    // The terminal's database that holds the working tables.
    data::Connection& local() { return db_; }

    ItemVenda& item() { return item_; }
    const ItemVenda& item() const { return item_; }
    // The `venda` row being edited (its rowid); 0 while a new line is typed.
    qint64 linha_atual() const { return linhaAtual_; }

    void set_devolucao(std::optional<ModoDevolucao> modo) { devolucao_ = std::move(modo); }
    void set_devolucao_fornecedor(bool ativo) { devolucaoFornecedor_ = ativo; }

    // Stores the item (Enter in the discount field); on success the totals
    // are recomputed and the item cleared. False, with the operator told why,
    // when the line is refused: nothing is written then. A receivable or
    // payable title already in the sale is overwritten, never added twice.
    bool grava_item();

    // The subtotal while typing; in return mode a quantity above what the
    // sale still holds is refused and replaced by that balance.
    void previa(bool saindoDoProduto);

    // Clears the item for the next line.
    void novoprod();
    // Loads the `venda` row (rowid) into the item for editing, with its
    // values as the screen shows them.
    bool produto(qint64 linha);
    // Recomputes the totals; the voucher payments of payable title lines are
    // kept in `venda1`, one per line.
    const TotaisVenda& soma();
    const TotaisVenda& totais() const { return totais_; }

    void limpa_venda();
    // Drops the lines that name no product (left by an interrupted entry)
    // before the sale is taken elsewhere.
    void descarta_linhas_vazias();

    // Net total of the goods sold (returned lines left out); 0 when empty.
    double total_liquido();
    // The total-quantity label, in the Brazilian form of every number on the
    // screens: "0,00" for an empty sale.
    QString rotulo_qtde();
    // The service order the sale closes, or -1.
    int osnro();
    // Sum of the payable titles in the sale (Valor_CP).
    double valor_cp();

private:
    bool grava_produto();
    void grava_titulo();
    // False when the line being edited is no longer in `venda`.
    bool grava_linha(const ValoresLinha& valores);
    // Beep and the reason; false, for the caller to return.
    bool recusa(const QString& motivo);
    void descarta_fora_do_limite();
    std::optional<qint64> linha_do_titulo(int codigo, int tipo);
    void regrava_vales();

    data::Connection& db_;
    data::OperatorSession& operador_;
    platform::Alerts& alerts_;
    const platform::Clock& clock_;
    ItemVenda item_;
    qint64 linhaAtual_ = 0;
    std::optional<ModoDevolucao> devolucao_;
    bool devolucaoFornecedor_ = false;
    TotaisVenda totais_;
};

} // namespace kv::sale
