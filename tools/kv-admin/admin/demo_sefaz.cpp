#include "tools/kv-admin/admin/demo_sefaz.h"

#include "fiscal/sefaz/confnf.h"

#include <QDir>

namespace kv::admin {

void fill_demo_sefaz(const QString& terminalDir, const QString& caFile, data::Connection& terminal)
{
    fiscal::Confnf conf;
    conf.URLBaseWebServices = QStringLiteral("https://127.0.0.1:%1/ws").arg(kDemoSefazPort);
    conf.ArquivoCA = caFile;
    // The reachability test asks the simulator itself: stopping it is how
    // the demo shows a sale issued in contingency.
    conf.HostTesteConexao = QStringLiteral("127.0.0.1");
    conf.PortaTesteConexao = kDemoSefazPort;
    // A stopped simulator must turn the next sale into contingency quickly:
    // one retry, short time-outs.
    conf.retentativas = 1;
    conf.IntervaloTentativas = 200;
    conf.TimeOut = 4000;
    conf.TimeOutConexao = 1000;
    // Every NFC-e names its responsible technician; the demo's is a made-up
    // support company.
    conf.RespTecCNPJ = QStringLiteral("44555666000181");
    conf.RespTecContato = QStringLiteral("Suporte Voridu");
    conf.RespTecEmail = QStringLiteral("suporte@voridu.example");
    conf.RespTecFone = QStringLiteral("5133334444");
    fiscal::gravar_confnf(QDir(terminalDir).filePath(QStringLiteral("confnf.xml")), conf);
    terminal.exec(QStringLiteral("update path set KV_Emitir_NFCe_Automatico=?, NFCE_Modelo_de_DANFCE=?"), {true, 2});
}

} // namespace kv::admin
