#include "purchasing/perdas.h"

#include "data/column_text.h"
#include "data/ledger/movimento_estoque.h"
#include "data/transaction.h"

#include <QTime>

namespace kv::purchasing {

PerdasLancadas lancar_perdas(data::Connection& loja, data::Connection& local, data::OperatorSession& sessao,
                             const QDateTime& agora)
{
    PerdasLancadas r;
    const QVariant os = local.scalar(QStringLiteral("select max(osnro) from venda"));
    r.os = os.isNull() ? -1 : os.toLongLong();
    if (r.os > 0) {
        r.resultado = ResultadoPerdas::DadosDeOs;
        return r;
    }
    if (!sessao.verifica_acesso(data::codigo_acesso::RegistrarPerdas)) {
        r.resultado = ResultadoPerdas::NaoAutorizado;
        return r;
    }

    const data::Rows itens = local.query(QStringLiteral(
        "select codigo,ref,descricao,un,marca,numero,qtde,valor from venda where tipo is null or tipo=0 order by rowid"));
    const QDate hoje = agora.date();
    const QTime hora(agora.time().hour(), agora.time().minute(), agora.time().second());
    data::MovimentoEstoque estoque(loja);
    data::Transaction t(loja);
    for (const auto& item : itens) {
        const qint64 codigo = item.to_int64(QStringLiteral("codigo"));
        const double qtde = item.toDouble(QStringLiteral("qtde"));
        const auto produto = loja.query_row(
            QStringLiteral("select qtde,custo from produtos where codigo=? and apagado is not true"), {codigo});
        const double antes = produto ? produto->toDouble(QStringLiteral("qtde")) : 0;
        // Any date flag but 0: a loss is no sale, the last sale's date stays.
        estoque.movimenta(codigo, data::TipoMovimentoEstoque::Venda, hoje, qtde, 1);
        const auto texto = [&](const char* coluna) {
            return data::column_text("perdas", coluna, item.toString(QString::fromLatin1(coluna)));
        };
        loja.exec(QStringLiteral("insert into perdas (data,hora,codigo,ref,descricao,un,marca,\"similar\",qtde,custo,venda,"
                                 "estoque,estoqueatual,funcion,motivo,dt_lcto) values (?,?,?,?,?,?,?,?,?,?,?,?,?,?,0,?)"),
                  {hoje, hora, codigo, texto("ref"), texto("descricao"), texto("un"), texto("marca"),
                   data::column_text("perdas", "similar", item.toString(QStringLiteral("numero"))), qtde,
                   produto ? produto->toDouble(QStringLiteral("custo")) : 0.0, item.toDouble(QStringLiteral("valor")),
                   antes, antes - qtde, sessao.quemfez(), hoje});
        ++r.itens;
    }
    t.commit();

    data::Transaction lista(local);
    local.exec(QStringLiteral("delete from venda"));
    local.exec(QStringLiteral("delete from venda1"));
    lista.commit();
    return r;
}

}  // namespace kv::purchasing
