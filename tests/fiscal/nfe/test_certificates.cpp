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

QString TestCertificates::caPem() const { return QDir(folder).filePath(QStringLiteral("ca.pem")); }
QString TestCertificates::shopPfx() const { return QDir(folder).filePath(QStringLiteral("shop.pfx")); }
QString TestCertificates::expiredPfx() const
{
    const QString path = QDir(folder).filePath(QStringLiteral("expired.pfx"));
    if (!QFile::exists(path))
        write(path, pki.pfx(pki.issueShop(kShopName, kShopCnpj, Validity{-400, 365}), kPfxPassword));
    return path;
}

const TestCertificates& testCertificates()
{
    static QTemporaryDir dir;
    static const TestCertificates certs = [] {
        TestCertificates c;
        c.folder = dir.path();
        write(c.caPem(), c.pki.ca().certPem());
        write(c.shopPfx(), c.pki.pfx(c.pki.issueShop(kShopName, kShopCnpj), kPfxPassword));
        return c;
    }();
    return certs;
}

}  // namespace kv::fiscal::test
