#include "fiscal/emissao/registro_nfce4.h"

#include "data/column_text.h"
#include "data/transaction.h"

#include <QTime>

namespace kv::fiscal {

void inserir_nfce4(data::Connection& loja, qint64 numeroNfce, const EventoNfce4& evento, const QDateTime& agora)
{
    loja.exec(QStringLiteral("insert into nfce4 (numero,data,hora,cStat,cMotivo,obs,protocolo) values (?,?,?,?,?,?,?)"),
              {numeroNfce, agora.date(), QTime(agora.time().hour(), agora.time().minute(), agora.time().second()),
               evento.cStat, data::column_text("nfce4", "cMotivo", evento.cMotivo), data::column_text("nfce4", "obs", evento.obs),
               data::column_text("nfce4", "protocolo", evento.protocolo)});
}

void registrar_nfce4(data::Connection& loja, qint64 numeroNfce, const EventoNfce4& evento, const QDateTime& agora)
{
    data::Transaction t(loja);
    inserir_nfce4(loja, numeroNfce, evento, agora);
    t.commit();
}

}  // namespace kv::fiscal
