/*
 * Renders a report text that carries inline tags into receipt-printer lines and prints it.
 * Renderizador walks the text once and collects pending commands, a QR code and plain text. Each
 * line end or line tag flushes them as one line, in that order: commands first, then the QR code,
 * then the text. ImprimirRelatorio wraps the text with a reset at the start and a line end plus a
 * full cut at the end.
 */
#include "documents/imprimir_relatorio.h"

#include "documents/impressoras_do_terminal.h"

namespace kv::documents {
namespace {

const QChar kGs(0x1D);
const QChar kEsc(0x1B);
constexpr int kModuloPadrao = 4;

// GS ( k with its two length bytes, function `cn` `fn` and the parameters.
QString gs_k(int fn, const QString& parametros)
{
    // The length counts the parameters plus the `cn` and `fn` bytes. It is split low byte first,
    // e.g. 302 gives 46 then 1.
    const int tamanho = parametros.size() + 2;
    return QString(kGs) + QStringLiteral("(k") + QChar(tamanho & 0xFF) + QChar((tamanho >> 8) & 0xFF) + QChar(49) +
           QChar(fn) + parametros;
}

QString comando_qrcode(const QString& dados, int modulo, const PerfilImpressora& perfil)
{
    // The profile's own QR selection replaces the two default commands when it is set. The size,
    // data and print commands are always added.
    const QString selecao =
        perfil.qrcode.isEmpty() ? gs_k(65, QString(QChar(50)) + QChar(0)) + gs_k(69, QString(QChar(49))) : perfil.qrcode;
    return selecao + gs_k(67, QString(QChar(modulo))) + gs_k(80, QChar(48) + dados) + gs_k(81, QString(QChar(48)));
}

class Renderizador {
public:
    explicit Renderizador(const PerfilImpressora& perfil) : perfil_(perfil) {}

    // Line feeds end a line, carriage returns are dropped, and tags are consumed. Any other
    // character goes to the pending text. Anything still pending at the end becomes a last line.
    QStringList renderizar(const QString& texto)
    {
        qsizetype i = 0;
        while (i < texto.size()) {
            if (texto.at(i) == QLatin1Char('\n')) {
                fim_de_linha();
                ++i;
            } else if (texto.at(i) == QLatin1Char('\r')) {
                ++i;
            } else if (const qsizetype depois = tag(texto, i); depois > i) {
                i = depois;
            } else {
                texto_ += texto.at(i++);
            }
        }
        if (!texto_.isEmpty() || !comandos_.isEmpty() || !qrcode_.isEmpty())
            fim_de_linha();
        return linhas_;
    }

private:
    // Handles the tag at `i`; the position after it, or `i` when there is none.
    qsizetype tag(const QString& texto, qsizetype i)
    {
        // Tags are matched case-sensitively at the current position.
        const auto em = [&](const char* nome) { return QStringView(texto).mid(i).startsWith(QLatin1String(nome)); };
        const auto conteudo = [&](const char* abre, const char* fecha, QString& valor) -> qsizetype {
            const qsizetype inicio = i + qsizetype(qstrlen(abre));
            const qsizetype fim = texto.indexOf(QLatin1String(fecha), inicio);
            // With no closing tag the position is not advanced, so the caller takes the '<' as
            // plain text.
            if (fim < 0)
                return i;
            valor = texto.mid(inicio, fim - inicio);
            return fim + qsizetype(qstrlen(fecha));
        };
        QString valor;
        if (em("</zera>")) {
            // The reset goes on the front of the next line flushed, before its QR code and text.
            comandos_ += perfil_.inicializar;
            return i + 7;
        }
        if (em("</ce>")) {
            // Holds only for the line being built; fim_de_linha clears it.
            centro_ = true;
            return i + 5;
        }
        if (em("</lf>")) {
            fim_de_linha();
            return i + 5;
        }
        if (em("</corte_total>")) {
            // The pending line is flushed first so the feed and cut come after it. The cut itself
            // waits in comandos_ and goes out on the following line, or as a last line of its own.
            if (!texto_.isEmpty() || !comandos_.isEmpty() || !qrcode_.isEmpty())
                fim_de_linha();
            for (int n = 0; n < perfil_.avanco; ++n)
                linhas_ << QStringLiteral(" ");
            comandos_ += perfil_.guilhotina;
            return i + 14;
        }
        if (em("<qrcode_largura>")) {
            const qsizetype depois = conteudo("<qrcode_largura>", "</qrcode_largura>", valor);
            // Out of range or unreadable values fall back to kModuloPadrao. An unclosed tag also
            // resets the size to the default, even though its text is then kept as plain
            // characters.
            const int n = valor.trimmed().toInt();
            modulo_ = n >= 1 && n <= 16 ? n : kModuloPadrao;
            return depois;
        }
        if (em("<qrcode>")) {
            const qsizetype depois = conteudo("<qrcode>", "</qrcode>", valor);
            // Several QR codes before one line end are appended one after another on that line.
            if (depois > i)
                qrcode_ += comando_qrcode(valor, modulo_, perfil_);
            return depois;
        }
        return i;
    }

    void fim_de_linha()
    {
        QString linha = comandos_;
        // On a centred line the QR code is enclosed between two ESC a commands, so centring covers
        // it as well as the text.
        if (centro_ && !qrcode_.isEmpty())
            linha += kEsc + QStringLiteral("a") + QChar(1) + qrcode_ + kEsc + QStringLiteral("a") + QChar(0);
        else
            linha += qrcode_;
        // Only text is padded to the profile's width; an empty centred line stays empty.
        linha += centro_ && !texto_.isEmpty() ? centralizar(texto_, perfil_.largura) : texto_;
        linhas_ << linha;
        comandos_.clear();
        qrcode_.clear();
        texto_.clear();
        centro_ = false;
    }

    const PerfilImpressora& perfil_;
    QStringList linhas_;
    QString comandos_; // commands that take no room on the line
    QString qrcode_;
    QString texto_;
    bool centro_ = false;
    int modulo_ = kModuloPadrao;
};

} // namespace

QStringList renderizar_relatorio(const QString& texto, const PerfilImpressora& perfil)
{
    return Renderizador(perfil).renderizar(texto);
}

void ImprimirRelatorio(const SaidaTexto& saida, const PerfilImpressora& perfil, const QString& texto)
{
    // Even an empty report gives the reset line, an empty line from the line-end tag, the feed
    // lines and a last line carrying the cut.
    saida.printer.imprimir_linhas(
        nome_impressora_80mm(saida.local),
        renderizar_relatorio(QStringLiteral("</zera>") + texto + QStringLiteral("</lf></corte_total>"), perfil));
}

} // namespace kv::documents
