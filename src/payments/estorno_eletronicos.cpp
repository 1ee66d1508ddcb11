/*
 * Reverses each venda1 line carrying an NSU or an end-to-end id, lowest rowid first. Each line
 * goes to the reversal chosen by its evento, and each reversed line has its charge columns
 * cleared. The first failure alerts the operator with form, amount and NSU and returns, leaving
 * that line and every later one charged. Lines already reversed stay cleared.
 */
#include "payments/estorno_eletronicos.h"

#include "core/numbers.h"
#include "payments/eventos_eletronicos.h"

namespace kv::payments {

bool EstornoEletronicos::estornar_cobrados()
{
    const data::Rows linhas = local_.query(QStringLiteral(
        "select rowid,evento,forma,valor,nsu,caut,rede,e2e from venda1 "
        "where (nsu is not null and nsu<>'') or (e2e is not null and e2e<>'') order by rowid"));
    int estornadas = 0;
    for (const data::Row& l : linhas) {
        if (!estornar(l.toInt(QStringLiteral("evento")), l)) {
            alerts_.beep();
            alerts_.message(kEstornoFalhou.arg(l.toString(QStringLiteral("forma")),
                                               core::format_number(l.toDouble(QStringLiteral("valor")),
                                                                   core::NumberRule::Dec2),
                                               l.toString(QStringLiteral("nsu"))));
            // The lines reversed before this one are not restored.
            return false;
        }
        // Reversed: the line is a plain uncharged one again.
        local_.exec(QStringLiteral("update venda1 set nsu=null,e2e=null,caut=null,rede=null,nome_do_produto=null,"
                                   "descricao=null,bandeira_cartao=null,cnpj_integradora=null,tipo_integracao=null "
                                   "where rowid=?"),
                    {l.to_int64(QStringLiteral("rowid"))});
        ++estornadas;
    }
    // With no charged lines it returns true without any message.
    if (estornadas > 0)
        alerts_.message(kEstornosConcluidos.arg(estornadas));
    return true;
}

bool EstornoEletronicos::estornar(int evento, const data::Row& l)
{
    const QString nsu = l.toString(QStringLiteral("nsu"));
    const QString autorizacao = l.toString(QStringLiteral("caut"));
    const double valor = l.toDouble(QStringLiteral("valor"));
    switch (evento) {
    case evento_eletronico::Paygo:
        // An absent function counts as a failure, so the walk stops on that line.
        return e_.cartao && e_.cartao(nsu, autorizacao, l.toString(QStringLiteral("rede")), valor);
    case evento_eletronico::Payer:
        return e_.payer && e_.payer(nsu, autorizacao, l.toString(QStringLiteral("forma")), valor);
    case evento_eletronico::Pix:
        // PIX receives the amount as the stored text, not the double read above.
        return e_.pix && e_.pix(l.toString(QStringLiteral("e2e")), l.toString(QStringLiteral("valor")));
    default:
        // A charge this terminal did not make cannot be undone from here.
        return false;
    }
}

} // namespace kv::payments
