#include "closing/entrada.h"

#include "closing/formas.h"
#include "closing/pagamento_linhas.h"
#include "core/rounding.h"
#include "data/transaction.h"

namespace kv::closing {

namespace {

PlanoParcelamento plano_da_linha(const data::Row& linha)
{
    PlanoParcelamento p;
    p.codigo = linha.toInt("codigo");
    p.descricao = linha.toString("descricao");
    p.parcelas = linha.toInt("parcelas");
    p.periodo = linha.toInt("periodo");
    p.partida = linha.toInt("partida");
    p.forma = linha.toString("forma");
    p.tipo = linha.toInt("tipo");
    p.vencimento_dia = linha.toInt("vencimento_dia");
    p.inicio_parcelamento_mes_atual = linha.toInt("inicio_parcelamento_mes_atual");
    p.aplicar_juro = linha.toBool("aplicar_juro");
    p.com_entrada = linha.toBool("com_entrada");
    return p;
}

const QString kPlanos = QStringLiteral("select codigo, descricao, parcelas, periodo, partida, forma, tipo, vencimento_dia, "
                                       "inicio_parcelamento_mes_atual, aplicar_juro, com_entrada from desdobra ");

} // namespace

std::vector<PlanoParcelamento> ler_planos(data::Connection& shared)
{
    std::vector<PlanoParcelamento> planos;
    for (const data::Row& linha : shared.query(kPlanos + QStringLiteral("order by codigo")))
        planos.push_back(plano_da_linha(linha));
    return planos;
}

std::optional<PlanoParcelamento> plano_da_entrada(data::Connection& shared, int codigo)
{
    if (const auto linha = shared.queryRow(kPlanos + QStringLiteral("where codigo = ?"), {codigo}))
        return plano_da_linha(*linha);
    if (const auto primeira = shared.queryRow(kPlanos + QStringLiteral("order by codigo")))
        return plano_da_linha(*primeira);
    return std::nullopt;
}

double entrada_proposta(double valorVenda, int parcelas)
{
    return parcelas < 2 ? core::roundNbr5891(valorVenda, 2) : core::roundNbr5891(valorVenda / parcelas, 2);
}

void lancar_parcelas_entrada(data::Connection& local, data::Connection& shared, const std::vector<Parcela>& parcelas)
{
    std::vector<LinhaPagamento> linhas;
    for (const Parcela& p : parcelas) {
        const std::optional<FormaPagamento> forma = forma_por_descricao(shared, p.forma);
        LinhaPagamento linha;
        linha.venc = p.venc;
        linha.valor = linha.saldo = p.valor;
        linha.vlnominal = p.vlnominal;
        linha.forma = p.forma;
        linha.evento = forma ? forma->evento : evento::CtReceber;
        linha.pgto = linha.evento != evento::CtReceber;
        linha.imprimeadicional = linha.imprimecarne = linha.evento == evento::CtReceber;
        linhas.push_back(linha);
    }
    LinhasPagamento pagamentos(local);
    pagamentos.grava_venda2(parcelas);
    data::Transaction tx(local);
    for (const LinhaPagamento& linha : linhas)
        pagamentos.inserir(linha);
    tx.commit();
}

} // namespace kv::closing
