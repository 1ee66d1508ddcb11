/*
 * Builds the BR Code text of a dynamic PIX charge and checks its CRC. br_code_dinamico joins EMV
 * fields made by campo, passing the receiver's name and city through ascii_maiusculo. It then
 * appends the CRC from crc16_br_code, computed over the whole text up to and including the CRC
 * field's id and length. crc_br_code_confere recomputes that same CRC to validate a finished text.
 */
#include "payments/pix/br_code.h"

#include "core/documents.h"

namespace kv::payments {

namespace {

// One EMV field: two-digit id, two-digit length, value. Names and cities are
// reduced to plain ASCII upper case, which every payer's app reads.
QString campo(const char* id, const QString& valor)
{
    // The length is the value's character count, zero-padded to two digits: campo("58", "BR")
    // gives "5802BR".
    return QString::fromLatin1(id) + QStringLiteral("%1").arg(valor.size(), 2, 10, QLatin1Char('0')) + valor;
}

QString ascii_maiusculo(const QString& texto, int limite)
{
    QString limpo;
    // Decomposition splits an accented letter into its base letter and a combining mark. The mark
    // falls outside 0x20–0x7E and is dropped, so "São Paulo" becomes "SAO PAULO" before
    // simplified() collapses spaces and left() cuts the text to the limit.
    for (const QChar c : texto.normalized(QString::NormalizationForm_D)) {
        if (c.unicode() >= 0x20 && c.unicode() < 0x7F)
            limpo += c.toUpper();
    }
    return limpo.simplified().left(limite);
}

} // namespace

quint16 crc16_br_code(const QByteArray& bytes)
{
    quint16 crc = 0xFFFF;
    for (const char byte : bytes) {
        crc ^= quint16(quint8(byte)) << 8;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x8000) ? quint16((crc << 1) ^ 0x1021) : quint16(crc << 1);
    }
    return crc;
}

QString br_code_dinamico(const DadosBrCode& dados)
{
    QString location = dados.location.trimmed();
    // Only the host and path go into field 25, so a leading scheme is removed.
    if (location.startsWith(QLatin1String("https://"), Qt::CaseInsensitive))
        location = location.mid(8);
    QString texto = campo("00", QStringLiteral("01"))    // payload format
                    + campo("01", QStringLiteral("12"))  // one use only
                    + campo("26", campo("00", QStringLiteral("br.gov.bcb.pix")) + campo("25", location))
                    + campo("52", QStringLiteral("0000")) + campo("53", QStringLiteral("986"))
                    + campo("58", QStringLiteral("BR"))
                    + campo("59", ascii_maiusculo(dados.nomeRecebedor, 25))
                    + campo("60", ascii_maiusculo(dados.cidade, 15));
    const QString cep = core::digits_only(dados.cep);
    // A CEP without exactly eight digits leaves the optional field 61 out.
    if (cep.size() == 8)
        texto += campo("61", cep);
    texto += campo("62", campo("05", QStringLiteral("***")));
    // The CRC field's own id and length are appended first because the checksum covers them too.
    texto += QStringLiteral("6304");
    return texto + QStringLiteral("%1").arg(crc16_br_code(texto.toUtf8()), 4, 16, QLatin1Char('0')).toUpper();
}

bool crc_br_code_confere(const QString& texto)
{
    // Anything shorter than the CRC field, or not ending in "6304" plus four characters, fails at
    // once.
    if (texto.size() < 8 || texto.mid(texto.size() - 8, 4) != QLatin1String("6304"))
        return false;
    bool ok = false;
    const quint16 informado = texto.right(4).toUShort(&ok, 16);
    return ok && informado == crc16_br_code(texto.left(texto.size() - 4).toUtf8());
}

} // namespace kv::payments
