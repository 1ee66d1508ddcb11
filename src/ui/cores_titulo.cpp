/*
 * Reads the title text and background colours from an XML file and turns each colour text into a
 * QColor. cor_de_texto tries, in order: "$" hexadecimal, a decimal number, an "cl" named constant,
 * then a web colour name. A file that cannot be opened, or any unreadable entry, leaves that
 * colour empty.
 */
#include "ui/cores_titulo.h"

#include <QFile>
#include <QHash>
#include <QXmlStreamReader>

namespace kv::app {

namespace {

// Stored numbers hold the colour as 0x00BBGGRR; the top byte marks system
// colours, which have no fixed value and are left to the screen.
std::optional<QColor> cor_de_numero(qint64 numero)
{
    // A negative number, or one with the top byte set, gives no colour. For example 0x00FF0000 has
    // blue 255 and red 0, so it is pure blue.
    if (numero < 0 || numero > 0xFFFFFF)
        return std::nullopt;
    return QColor(int(numero & 0xFF), int((numero >> 8) & 0xFF), int((numero >> 16) & 0xFF));
}

std::optional<QColor> cor_de_constante(const QString& nome)
{
    // The table's values are 0xRRGGBB, unlike the stored numbers.
    static const QHash<QString, QRgb> constantes{
        {QStringLiteral("clblack"), 0x000000},     {QStringLiteral("clmaroon"), 0x800000},
        {QStringLiteral("clgreen"), 0x008000},     {QStringLiteral("clolive"), 0x808000},
        {QStringLiteral("clnavy"), 0x000080},      {QStringLiteral("clpurple"), 0x800080},
        {QStringLiteral("clteal"), 0x008080},      {QStringLiteral("clgray"), 0x808080},
        {QStringLiteral("clsilver"), 0xC0C0C0},    {QStringLiteral("clred"), 0xFF0000},
        {QStringLiteral("cllime"), 0x00FF00},      {QStringLiteral("clyellow"), 0xFFFF00},
        {QStringLiteral("clblue"), 0x0000FF},      {QStringLiteral("clfuchsia"), 0xFF00FF},
        {QStringLiteral("claqua"), 0x00FFFF},      {QStringLiteral("clwhite"), 0xFFFFFF},
        {QStringLiteral("clmoneygreen"), 0xC0DCC0}, {QStringLiteral("clskyblue"), 0xA6CAF0},
        {QStringLiteral("clcream"), 0xFFFBF0},     {QStringLiteral("clmedgray"), 0xA0A0A4},
    };
    // The lookup ignores case, so "clNavy" and "CLNAVY" both match.
    const auto found = constantes.constFind(nome.toLower());
    if (found == constantes.constEnd())
        return std::nullopt;
    return QColor::fromRgb(*found);
}

} // namespace

std::optional<QColor> cor_de_texto(const QString& texto)
{
    const QString valor = texto.trimmed();
    if (valor.startsWith(QLatin1Char('$'))) {
        bool ok = false;
        // Hexadecimal after "$": "$000000FF" is 255, which is pure red in the BBGGRR order.
        const qint64 numero = valor.mid(1).toLongLong(&ok, 16);
        return ok ? cor_de_numero(numero) : std::nullopt;
    }
    bool decimal = false;
    const qint64 numero = valor.toLongLong(&decimal);
    // A plain decimal such as "255" goes through the same BBGGRR decoding.
    if (decimal)
        return cor_de_numero(numero);
    if (valor.startsWith(QLatin1String("cl"), Qt::CaseInsensitive))
        return cor_de_constante(valor);
    const QColor web = QColor::fromString(valor);
    return web.isValid() ? std::optional<QColor>(web) : std::nullopt;
}

CoresTitulo ler_cores_titulo(const QString& arquivo)
{
    CoresTitulo cores;
    QFile file(arquivo);
    // When the file cannot be opened, both colours stay empty.
    if (!file.open(QIODevice::ReadOnly))
        return cores;
    QXmlStreamReader xml(&file);
    // A damaged file yields what was read before the damage.
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        // The first readable value wins; when an earlier element's value is unreadable, a later
        // element of the same name is still tried.
        if (xml.name() == QLatin1String("cor_titulo_letra") && !cores.letra)
            cores.letra = cor_de_texto(xml.readElementText());
        else if (xml.name() == QLatin1String("cor_titulo_fundo") && !cores.fundo)
            cores.fundo = cor_de_texto(xml.readElementText());
    }
    return cores;
}

} // namespace kv::app
