#include "fiscal/nfe/qr_code.h"

#include "fiscal/nfe/nfe_error.h"
#include "fiscal/nfe/xml_text.h"

#include <QCryptographicHash>

namespace kv::fiscal {
namespace {

// The identifier without leading zeros, as the note writes it.
QString csc_id(const Csc& csc)
{
    bool ok = false;
    const int id = csc.id.trimmed().toInt(&ok);
    if (!ok || id < 0 || id > 999999 || csc.token.trimmed().isEmpty())
        throw NfeError(QStringLiteral("CSC da NFC-e não configurado (identificador e código)"));
    return QString::number(id);
}

QString with_hash(const QString& url, const QString& parameters, const Csc& csc)
{
    const QByteArray hash =
        QCryptographicHash::hash((parameters + csc.token.trimmed()).toUtf8(), QCryptographicHash::Sha1).toHex().toUpper();
    return url + QStringLiteral("?p=") + parameters + u'|' + QString::fromLatin1(hash);
}

}  // namespace

QString qr_code_online(const QString& url, const QString& key, TipoAmbiente ambiente, const Csc& csc)
{
    const QString parameters = QStringLiteral("%1|2|%2|%3").arg(key).arg(static_cast<int>(ambiente)).arg(csc_id(csc));
    return with_hash(url, parameters, csc);
}

QString qr_code_offline(const QString& url, const QString& key, TipoAmbiente ambiente, int dayOfEmission,
                      double vNF, const QString& digestValue, const Csc& csc)
{
    const QString digVal = QString::fromLatin1(digestValue.toLatin1().toHex());
    const QString parameters = QStringLiteral("%1|2|%2|%3|%4|%5|%6")
                                   .arg(key)
                                   .arg(static_cast<int>(ambiente))
                                   .arg(dayOfEmission, 2, 10, QLatin1Char('0'))
                                   .arg(xml_decimal(vNF, 2, "vNF"), digVal, csc_id(csc));
    return with_hash(url, parameters, csc);
}

}  // namespace kv::fiscal
