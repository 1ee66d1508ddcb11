#pragma once
// Splitting an amount into instalments on the customer's account: by typed
// terms (a first due date in days and an interval) or by a monthly plan of
// `desdobra`, with simple daily interest from today. Every split adds up to
// the amount (plus interest) to the cent; the cent a division leaves over
// goes to one row, never lost.

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace kv::closing {

struct Parcela {
    QDate venc;
    double valor = 0;      // with its share of the interest
    double vlnominal = 0;  // before interest
    QString forma;
};

// A plan of `desdobra`.
struct PlanoParcelamento {
    int codigo = 0;
    QString descricao;
    int parcelas = 0;
    int periodo = 0;
    int partida = 0;
    QString forma;
    int tipo = 0;  // 1: monthly on a fixed day; any other: by day terms
    int vencimento_dia = 0;  // 1..31; 32 or more: the operator picks the first date
    int inicio_parcelamento_mes_atual = 0;  // 0: this month; otherwise the next
    bool aplicar_juro = false;
    bool com_entrada = false;

    bool mensal() const { return tipo == 1; }
    // The first due date is picked by the operator rather than computed.
    bool primeiro_vencimento_escolhido() const { return vencimento_dia > 31; }
};

// Sum of the rows' values, to the cent.
double soma_parcelas(const std::vector<Parcela>& parcelas);

// `desdobrar`: n parts of the amount less the discount, due `primeira` days
// from today and every `intervalo` days after; each part carries interest of
// `juroMensal` % a month for its days, spread evenly over the parts. The
// cent left over goes to the FIRST part. Empty when n < 1 or the amount is
// not above 0.
std::vector<Parcela> desdobrar(const QDate& hoje, int n, int primeira, int intervalo, double descontoPct,
                               double juroMensal, double valor, const QString& forma);

// The first due date a monthly plan computes itself (vencimento_dia up to
// 31): that day of this month, or of the next one, lowered to the month's
// last day.
QDate primeiro_vencimento_mensal(const QDate& hoje, const PlanoParcelamento& plano);
// The date proposed to the operator when the plan leaves the first one to
// him: today, or 30 days on when the plan starts next month.
QDate proposta_primeiro_vencimento(const QDate& hoje, const PlanoParcelamento& plano);

// n monthly due dates from the first one `r`: the plan's day (or r's day when
// the operator picked it) of each month, lowered to the month's last day. A
// computed first day already past this month moves every date one month on.
std::vector<QDate> vencimentos_mensais(const QDate& hoje, const PlanoParcelamento& plano, const QDate& r, int n);

// `desdobrar_plano`: the plan's `parcelas` equal parts of the amount on the
// monthly dates from `r`; the cent left over goes to the LAST part; with
// `aplicar_juro`, interest of `juroMensal` % a month from today to each due
// date, spread evenly. Empty when the plan has no instalments or the amount
// is not above 0.
std::vector<Parcela> desdobrar_plano(const QDate& hoje, const PlanoParcelamento& plano, const QDate& r,
                                     double valor, double juroMensal);

// The down payment of a plan that asks for one.
struct Entrada {
    double valor = 0;
    QDate data;
    QString forma;
};

// A plan of n parts with a down payment: the entry row first, then n − 1
// monthly instalments of what the entry leaves of the sale (the cent left
// over on the last row), with interest on the instalments only when
// `comJuro`. nullopt when the entry is negative or above the sale, or the
// plan has no parts.
std::optional<std::vector<Parcela>> parcelas_com_entrada(const QDate& hoje, const PlanoParcelamento& plano,
                                                         const QDate& r, const Entrada& entrada,
                                                         double valorVenda, double juroMensal, bool comJuro);

} // namespace kv::closing
