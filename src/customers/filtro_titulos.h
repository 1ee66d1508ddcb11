#pragma once
// The receivables listed on the receipts screen: the operator's filter, bound
// as values (typed text is matched literally, never read as SQL or as a
// pattern), and the totals shown under the list.

#include "customers/titulo_receber.h"

#include <QSet>

#include <optional>

namespace kv::customers {

struct FiltroTitulos {
    enum class Situacao { Pendentes, Recebidas, Tudo };
    enum class DataDe { Vencimento, Pagamento, Emissao, Sem };
    enum class Marcacao { Tudo, Marcados, Desmarcados };
    enum class Ordem { Vencimento, Pagamento, Emissao, Nome };

    Situacao situacao = Situacao::Pendentes;
    DataDe dataDe = DataDe::Vencimento;
    QDate de{1800, 1, 1};
    QDate ate{2099, 12, 31};
    int cliente = 0;       // 0: every customer
    QString documento;     // starts with
    int responsavel = 0;   // codigo_func_responsavel; 0: any
    int tipo = 0;          // 1 "Titulo / Duplicata", 2 "Cheque", 3 "Informal"; 0: all
    QString procurar;      // every word appears in the name
    Marcacao marcacao = Marcacao::Tudo;
    Ordem ordem = Ordem::Vencimento;
    // One-shot links: the titles of one sale, or paid together.
    std::optional<qint64> cupom;
    std::optional<qint64> movimentocaixa;
};

// An invalid start date becomes the first day of `hoje`'s month, an invalid
// end date its last day.
void corrige_datas(FiltroTitulos& filtro, const QDate& hoje);

// The titles of `filtro` (cancelled ones never), with their charges of
// `hoje`; `marcados` are the titles this screen marked.
std::vector<TituloReceber> filtrar_titulos(data::Connection& shared, const FiltroTitulos& filtro, const QDate& hoje,
                                           const QSet<qint64>& marcados);

struct TotaisTitulos {
    double nominal = 0;           // "Nominal devedor R$"
    double vencido_mais_30 = 0;   // "Vencido mais de 30 dias R$"
    double vencido_ate_30 = 0;    // "Vencido até 30 dias R$"
    double a_vencer = 0;          // "A Vencer R$"
    double juros = 0;             // "Juros R$"
    double multas = 0;            // "Multas R$"
    double total_geral = 0;       // "Total geral R$"
    double selecionado = 0;       // "Total selecionado para pagar R$"
};

// Over the open titles listed: what is still owed. Settled titles shown by
// "Recebidas" or "Tudo" owe nothing and count in no total.
TotaisTitulos totalizar(const std::vector<TituloReceber>& titulos, const QDate& hoje, const QSet<qint64>& marcados);

} // namespace kv::customers
