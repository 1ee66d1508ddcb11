/*
 * Compares the goods of the sale in progress with a pre-sale's goods and records the approval.
 * identificar checks a badge and buscar finds an open pre-sale. conferir_prevenda rebuilds itens_
 * from both sides through item, and aprovar writes the approval before emptying the working
 * tables. itens_ keeps the last comparison until the next call.
 */
#include "presale/conferencia_pre_venda.h"

#include "core/rounding.h"
#include "data/transaction.h"
#include "data/operators/codigos_acesso.h"
#include "presale/pre_vendas.h"

#include <algorithm>

namespace kv::presale {

namespace {

// Goods lines: `tipo` 0, or empty as older lines leave it.
const QString kMercadoria = QStringLiteral("(tipo=0 or tipo is null)");

} // namespace

ResultadoCracha ConferenciaPreVenda::identificar(const QString& cracha, data::Funcionario& conferente)
{
    data::OperatorDirectory funcionarios(shared_);
    const std::optional<data::Funcionario> dono = funcionarios.por_cracha(cracha);
    // With no employee for that badge, the result is NaoEncontrado and conferente is left as it
    // was.
    if (!dono)
        return ResultadoCracha::NaoEncontrado;
    if (!funcionarios.possui_acesso(dono->codigo, data::codigo_acesso::ConferirPreVenda))
        return ResultadoCracha::SemAcesso;
    // conferente is written only on success.
    conferente = *dono;
    return ResultadoCracha::Conferente;
}

std::optional<PreVendaAConferir> ConferenciaPreVenda::buscar(const QString& codigo)
{
    // When several open records match, the lowest numero is taken.
    const auto pre = shared_.query_row(
        QStringLiteral("select pre.numero,pre.id,pre.data,pre.hora,pre.vlliquido,pre.vendedor,funcion.nome from pre "
                       "left join funcion on funcion.codigo=pre.vendedor where (pre.id=? or pre.identificador=?) and "
                       "(pre.status is null or pre.status in ('','A','C')) order by pre.numero"),
        {codigo, codigo});
    if (!pre)
        return std::nullopt;
    return PreVendaAConferir{pre->to_int64("numero"), pre->toString("id"),       pre->toDate("data"),
                             pre->toTime("hora"),     pre->toDouble("vlliquido"), pre->toInt("vendedor"),
                             pre->toString("nome")};
}

// Finds the product's entry or appends one with zero quantities; the returned reference holds only
// until the next call, since push_back may move the vector's elements.
ItemConferido& ConferenciaPreVenda::item(qint64 codigo)
{
    const auto it = std::find_if(itens_.begin(), itens_.end(), [codigo](const ItemConferido& i) {
        return i.codigo == codigo;
    });
    if (it != itens_.end())
        return *it;
    ItemConferido novo;
    novo.codigo = codigo;
    itens_.push_back(novo);
    return itens_.back();
}

bool ConferenciaPreVenda::conferir_prevenda(qint64 numero)
{
    // Cleared first so products from an earlier comparison do not linger.
    itens_.clear();
    for (const data::Row& r : local_.query(QStringLiteral(
             "select codigo,sum(qtde) qtde,max(ref) ref,max(barra) barra,max(marca) marca,max(descricao) descricao,"
             "max(un) un from venda where ") + kMercadoria + QStringLiteral(" group by codigo"))) {
        // Sale side: the quantity placed, summed per product over all its goods lines.
        ItemConferido& i = item(r.to_int64("codigo"));
        i.ref = r.toString("ref");
        i.barra = r.toString("barra");
        i.marca = r.toString("marca");
        i.descricao = r.toString("descricao");
        i.un = r.toString("un");
        i.qtde_conferida = r.toDouble("qtde");
    }
    for (const data::Row& r : shared_.query(
             QStringLiteral("select codigo,sum(qtde) qtde,max(ref) ref,max(marca) marca,max(descricao) descricao,"
                            "max(un) un from pre1 where nropre=? and ") + kMercadoria + QStringLiteral(" group by codigo"),
             {numero})) {
        ItemConferido& i = item(r.to_int64("codigo"));
        // Descriptive fields from the sale in progress take precedence; the pre-sale's fill them
        // in only for products not placed.
        if (i.descricao.isEmpty()) {
            i.ref = r.toString("ref");
            i.marca = r.toString("marca");
            i.descricao = r.toString("descricao");
            i.un = r.toString("un");
        }
        // A product found on only one side keeps 0 on the other, so its whole quantity is the
        // difference.
        i.qtde_prevenda = r.toDouble("qtde");
    }
    // Quantities are compared as stored, to their 3 decimals.
    return std::all_of(itens_.begin(), itens_.end(), [](const ItemConferido& i) {
        // Example: 2 in the pre-sale and 1.5 placed give a difference of 0.5, so the result is
        // false. With no goods on either side the list is empty and the result is true.
        return core::round_nbr5891(i.qtde_diferenca(), 3) == 0;
    });
}

void ConferenciaPreVenda::aprovar(qint64 numero, int conferente, const QDateTime& agora)
{
    data::Transaction transaction(shared_, data::Transaction::Mode::Immediate);
    shared_.exec(QStringLiteral("update pre set conferencia_aprovada=true,conferente=?,data_conferencia=?,"
                                "hora_conferencia=? where numero=?"),
                 {conferente, agora.date(), agora.time(), numero});
    // The working tables are emptied only after the approval commits.
    transaction.commit();
    limpar_venda(local_);
}

} // namespace kv::presale
