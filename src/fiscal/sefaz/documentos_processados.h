#pragma once

#include <QByteArray>

namespace kv::fiscal {

// The documents kept after an answer: the sent document beside the
// authority's answer, each in the wrapper its schema names. Arguments are
// whole XML texts (with or without declaration); the sent part is copied
// byte for byte so that its signature stays valid.

QByteArray montar_nfe_proc(const QByteArray& nfe, const QByteArray& protNFe);
QByteArray montar_proc_evento_n_fe(const QByteArray& evento, const QByteArray& retEvento);
QByteArray montar_proc_inut_n_fe(const QByteArray& inutNFe, const QByteArray& retInutNFe);

}  // namespace kv::fiscal
