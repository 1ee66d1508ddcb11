/*
 * Loads unpaid receivables into the terminal's venda table as sale lines, one insert per
 * receivable, and returns how many were loaded.
 */
#include "customers/carga_titulos.h"

#include "data/catalogue/catalogue.h"

namespace kv::customers {

int carregar_titulos_na_venda(data::Connection& local, const std::vector<TituloReceber>& titulos,
                              const PessoasDaCarga& pessoas)
{
    int carregados = 0;
    for (const TituloReceber& t : titulos) {
        // Paid receivables are skipped and not counted.
        if (t.baixado)
            continue;
        // A blank description is built as "RECTO. ", the document, " VENC." and the due date as
        // dd/MM/yyyy.
        const QString descricao = t.descricao.trimmed().isEmpty()
                                      ? QStringLiteral("RECTO. ") + t.documento + QStringLiteral(" VENC.") +
                                            t.vencimento.toString(QStringLiteral("dd/MM/yyyy"))
                                      : t.descricao;
        const double corrigido = t.encargos.vl_total;
        // valor takes t.total(), while liquidou, liquido, preco and bruto take encargos.vl_total
        // and minimo takes t.valor. Each line has qtde 1, estoque 0, no discount and tipo 1. ref
        // and descricao are fitted to their columns.
        local.exec(QStringLiteral("insert into venda (codigo,ref,descricao,qtde,estoque,valor,liquidou,liquido,preco,"
                                  "bruto,minimo,descontop,desconto,promocao,codigocli,codigo_atendente,nome_atendente,"
                                  "codigo_vendedor,nome_vendedor,vl_juro,vl_multa,tipo) "
                                  "values (?,?,?,1,0,?,?,?,?,?,?,0,0,?,?,?,?,?,?,?,?,1)"),
                   {t.nro, data::fit_to_column("venda", "ref", t.documento),
                    data::fit_to_column("venda", "descricao", descricao), t.total(), corrigido, corrigido, corrigido,
                    corrigido, t.valor, false, t.codigo, pessoas.atendente, pessoas.nome_atendente, pessoas.vendedor,
                    pessoas.nome_vendedor, t.encargos.vl_juro, t.encargos.vl_multa});
        ++carregados;
    }
    return carregados;
}

} // namespace kv::customers
