/*
 * Turns a printer model's row of `iescpos` into a PerfilImpressora. Each command column holds
 * decimal byte numbers separated by '#', and decodificar_comando turns them into a string whose
 * characters are those bytes. Widths of 0 or below fall back to 40 columns. comando_barras later
 * puts the profile's stored bar-code prefix in front of a document's digits.
 */
#include "documents/perfil_impressora.h"

namespace kv::documents {

QString decodificar_comando(const QString& armazenado)
{
    QString bytes;
    QString numero;
    // Adds the digits gathered so far as one byte and clears them, so an empty run such as the one
    // in "##" adds nothing; the 0xFF mask keeps the value in 0..255, e.g. "300" gives 44.
    const auto fechar = [&] {
        if (!numero.isEmpty())
            bytes.append(QChar(numero.toInt() & 0xFF));
        numero.clear();
    };
    for (const QChar c : armazenado) {
        // Only ASCII digits are gathered, even though QChar::isDigit also accepts digits of other
        // scripts.
        if (c.isDigit() && c.unicode() < 128)
            numero.append(c);
        else if (c == QLatin1Char('#'))
            fechar();
    }
    // The last number has no '#' after it, so it is added here; "27#64" gives 27 at the first '#'
    // and 64 here.
    fechar();
    return bytes;
}

QString PerfilImpressora::comando_barras(const QString& codigo) const
{
    // Only the first 12 characters are checked and sent, e.g. "7891234567895" becomes
    // "789123456789" and its 13th character is dropped.
    const QString digitos = codigo.left(12);
    if (barras.isEmpty() || digitos.size() < 12)
        return {};
    for (const QChar c : digitos)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return {};
    // With "789123456789", the result is the stored prefix, those 12 characters and one NUL
    // character.
    return barras + digitos + QChar(0);
}

PerfilImpressora ler_perfil_impressora(data::Connection& local, int codigo)
{
    PerfilImpressora perfil;
    // A number of 0 or below never reaches the query, and encontrado stays false.
    if (codigo <= 0)
        return perfil;
    const std::optional<data::Row> linha =
        local.query_row(QStringLiteral("select * from iescpos where codigo=?"), {codigo});
    if (!linha)
        return perfil;
    const auto comando = [&](const char* coluna) { return decodificar_comando(linha->toString(QLatin1String(coluna))); };
    // A stored width of 0 or below gives 40, so 0 becomes 40 while 48 stays 48.
    const auto largura = [&](const char* coluna) {
        const int n = linha->toInt(QLatin1String(coluna));
        return n > 0 ? n : 40;
    };
    perfil.encontrado = true;
    perfil.inicializar = comando("inicializar");
    perfil.ativa_negrito = comando("ativa_negrito");
    perfil.desativa_negrito = comando("desativa_negrito");
    perfil.ativa_comprimido = comando("ativa_comprimido");
    perfil.desativa_comprimido = comando("desativa_comprimido");
    perfil.ativa_expandido = comando("ativa_expandido");
    perfil.desativa_expandido = comando("desativa_expandido");
    perfil.barras = comando("barras");
    perfil.qrcode = comando("qrcode");
    perfil.guilhotina = comando("guilhotina");
    perfil.gaveta = comando("gaveta");
    perfil.beep = comando("beep");
    // Unlike the widths, avanco is kept as read, even when it is 0 or below.
    perfil.avanco = linha->toInt(QStringLiteral("avanco"));
    perfil.largura = largura("largura");
    perfil.largura_comprimido = largura("largura_comprimido");
    return perfil;
}

} // namespace kv::documents
