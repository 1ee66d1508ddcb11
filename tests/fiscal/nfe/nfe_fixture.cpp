#include "nfe_fixture.h"

#include "test_certificates.h"

#include <QProcess>
#include <QTemporaryFile>

namespace kv::fiscal::test {

const SchemaValidator& schemas()
{
    static const SchemaValidator validator(QStringLiteral(KV_SCHEMA_DIR));
    return validator;
}

const ShopCertificate& shop_certificate()
{
    static const ShopCertificate cert = load_pfx_file(test_certificates().shop_pfx(), kPfxPassword);
    return cert;
}

QString xmlsec_tool_rejection(const QByteArray& xml, const QString& idNode, const QString& caPem)
{
    QTemporaryFile file;
    if (!file.open() || file.write(xml) != xml.size())
        return QStringLiteral("cannot write the document");
    file.close();
    QProcess tool;
    tool.setProcessChannelMode(QProcess::MergedChannels);
    tool.start(QStringLiteral("xmlsec1"), {QStringLiteral("--verify"), QStringLiteral("--trusted-pem"),
                                           caPem.isEmpty() ? test_certificates().ca_pem() : caPem,
                                           QStringLiteral("--id-attr:Id"), idNode,
                                           file.fileName()});
    if (!tool.waitForFinished(20000))
        return QStringLiteral("xmlsec1 did not finish");
    const QString output = QString::fromLocal8Bit(tool.readAll());
    return tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0 ? QString() : output;
}

}  // namespace kv::fiscal::test
