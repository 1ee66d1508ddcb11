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
QString TestCertificates::shopPem() const { return QDir(folder).filePath(QStringLiteral("shop.pem")); }
QString TestCertificates::shopPfx() const { return QDir(folder).filePath(QStringLiteral("shop.pfx")); }
QString TestCertificates::expiredPfx() const { return QDir(folder).filePath(QStringLiteral("expired.pfx")); }

const TestCertificates& testCertificates()
{
    static QTemporaryDir dir;
    static const TestCertificates certs = [] {
        TestCertificates c;
        c.folder = dir.path();
        c.shop = c.pki.issueShop(kShopName, kShopCnpj);
        const IssuedCertificate expired = c.pki.issueShop(kShopName, kShopCnpj, Validity{-400, 365});
        write(c.caPem(), c.pki.ca().certPem());
        write(c.shopPem(), c.shop.certPem());
        write(c.shopPfx(), c.pki.pfx(c.shop, kPfxPassword));
        write(c.expiredPfx(), c.pki.pfx(expired, kPfxPassword));
        return c;
    }();
    return certs;
}

}  // namespace kv::fiscal::test
