#pragma once
// The rows of a customer's agreement account as the financial record shows
// them, and the per-document summary under its grid.

#include "customers/filtro_convenio.h"
#include "data/connection.h"

#include <QDate>
#include <QString>
#include <QTime>

#include <optional>
#include <vector>

namespace kv::customers {

// `tipo_lancamento` of `ficha`.
namespace tipo_lancamento {
inline constexpr int Venda = 0;
inline constexpr int Estorno = 1;   // returned cheques and reversed payments: owed again
inline constexpr int Devolucao = 2;
inline constexpr int Descontos = 3;
inline constexpr int Pagamento = 4;
inline constexpr int Ajuste = 5;    // manual entries and the summarised balance
inline constexpr int DescontoAvulso = 6;
inline constexpr int Cancelamento = 9;
} // namespace tipo_lancamento

struct LancamentoFicha {
    qint64 id_lcto = 0; // `ID_Lcto`
    int codigo = 0;
    QDate data;
    QTime hora;
    double qtde = 0;
    QString descricao;
    QString documento;
    double debito = 0;
    double credito = 0;
    double desconto = 0; // percentage
    double debito_liquido = 0;
    double credito_liquido = 0;
    qint64 movimento = 0;
    bool baixado = false;
    QString idconvenio;
    int produto = 0;
    QString ref;
    int funcion = 0;
    bool lctomanual = false;
    int devolucao = 0; // the `devolve` row of a return
    qint64 venda = 0;
    std::optional<int> tipo; // nothing when the column is null

    // "Desconto $" and "Líquido" of the grid.
    double desconto_valor() const { return desconto / 100 * (debito - credito); }
    double liquido() const { return (debito - credito) - desconto_valor(); }
};

// The grid's "Tipo de Lançamento" and the summary's "Operação" of a kind.
QString nome_tipo_lancamento(std::optional<int> tipo);
QString nome_tipo_resumo(std::optional<int> tipo);

// The filtered rows, by customer and then in the order they were written.
std::vector<LancamentoFicha> lancamentos_ficha(data::Connection& shared, const FiltroConvenio& filtro);
std::optional<LancamentoFicha> lancamento_ficha(data::Connection& shared, qint64 id_lcto);

// One line per `documento`, in the order documents first appear: the kind of
// its first row, its debits and credits added up.
struct ResumoDocumento {
    QString documento;
    QString descricao;
    double debito = 0;
    double credito = 0;
};
std::vector<ResumoDocumento> resumo_por_documento(const std::vector<LancamentoFicha>& lancamentos);

} // namespace kv::customers
