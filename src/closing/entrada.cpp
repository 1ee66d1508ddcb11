#include "closing/entrada.h"

#include "closing/forma_pagamento.h"
#include "closing/linhas_pagamento.h"
#include "core/rounding.h"
#include "data/transaction.h"

namespace kv::closing {

bool aceita_na_entrada(int codigo)
{
    return !eletronica(codigo) && codigo != evento::Vale && codigo != evento::Troca;
}

std::optional<PlanoParcelamento> plano_da_entrada(data::Connection& shared, int codigo)
{
    if (std::optional<PlanoParcelamento> plano = plano_por_codigo(shared, codigo))
        return plano;
    const std::vector<PlanoParcelamento> planos = ler_planos(shared);
    if (planos.empty())
        return std::nullopt;
    return planos.front();
}

double entrada_proposta(double valorVenda, int parcelas)
{
    return parcelas < 2 ? core::round_nbr5891(valorVenda, 2) : core::round_nbr5891(valorVenda / parcelas, 2);
}

void lancar_parcelas_entrada(data::Connection& local, data::Connection& shared, const std::vector<Parcela>& parcelas)
{
    std::vector<LinhaPagamento> linhas;
    for (const Parcela& p : parcelas) {
        const std::optional<FormaPagamento> forma = forma_por_descricao(shared, p.forma);
        linhas.push_back(linha_da_parcela(p, forma ? forma->evento : evento::CtReceber));
    }
    LinhasPagamento pagamentos(local);
    pagamentos.grava_venda2(parcelas);
    data::Transaction tx(local);
    for (const LinhaPagamento& linha : linhas)
        pagamentos.inserir(linha);
    tx.commit();
}

} // namespace kv::closing
