#include "test_certificates.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace kv::fiscal::test {
namespace {

void write(const QString& path, const QByteArray& data)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size())
        throw PkiError(QStringLiteral("cannot write %1").arg(path));
}

}  // namespace

QString TestCertificates::ca_pem() const { return QDir(folder).filePath(QStringLiteral("ca.pem")); }
QString TestCertificates::shop_pfx() const { return QDir(folder).filePath(QStringLiteral("shop.pfx")); }
QString TestCertificates::expired_pfx() const
{
    const QString path = QDir(folder).filePath(QStringLiteral("expired.pfx"));
    if (!QFile::exists(path))
        write(path, pki.pfx(pki.issue_shop(kShopName, kShopCnpj, Validity{-400, 365}), kPfxPassword));
    return path;
}

const TestCertificates& test_certificates()
{
    static QTemporaryDir dir;
    static const TestCertificates certs = [] {
        TestCertificates c;
        c.folder = dir.path();
        write(c.ca_pem(), c.pki.ca().cert_pem());
        write(c.shop_pfx(), c.pki.pfx(c.pki.issue_shop(kShopName, kShopCnpj), kPfxPassword));
        return c;
    }();
    return certs;
}

}  // namespace kv::fiscal::test
