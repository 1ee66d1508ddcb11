#include "sim/printer/interpretador_esc_pos.h"

#include "sim/printer/ean13.h"

#include <algorithm>
#include <string_view>

namespace kv::sim::impressora {

namespace {

constexpr uchar LF = 0x0A, CR = 0x0D, HT = 0x09, BEL = 0x07, SO = 0x0E, SI = 0x0F, DLE = 0x10, DC2 = 0x12,
                DC4 = 0x14, ESC = 0x1B, FS = 0x1C, GS = 0x1D;

// Windows-1252 where it differs from Latin-1; its five unassigned bytes print
// as the replacement character.
constexpr char16_t kCp1252[32] = {
    0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};

// The upper halves of the DOS pages a printer selects with ESC t 2 and 3.
constexpr char16_t kCp850[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8,
    0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2,
    0x00FB, 0x00F9, 0x00FF, 0x00D6, 0x00DC, 0x00F8, 0x00A3, 0x00D8, 0x00D7, 0x0192, 0x00E1,
    0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x00AE, 0x00AC, 0x00BD,
    0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x00C1, 0x00C2,
    0x00C0, 0x00A9, 0x2563, 0x2551, 0x2557, 0x255D, 0x00A2, 0x00A5, 0x2510, 0x2514, 0x2534,
    0x252C, 0x251C, 0x2500, 0x253C, 0x00E3, 0x00C3, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560,
    0x2550, 0x256C, 0x00A4, 0x00F0, 0x00D0, 0x00CA, 0x00CB, 0x00C8, 0x0131, 0x00CD, 0x00CE,
    0x00CF, 0x2518, 0x250C, 0x2588, 0x2584, 0x00A6, 0x00CC, 0x2580, 0x00D3, 0x00DF, 0x00D4,
    0x00D2, 0x00F5, 0x00D5, 0x00B5, 0x00FE, 0x00DE, 0x00DA, 0x00DB, 0x00D9, 0x00FD, 0x00DD,
    0x00AF, 0x00B4, 0x00AD, 0x00B1, 0x2017, 0x00BE, 0x00B6, 0x00A7, 0x00F7, 0x00B8, 0x00B0,
    0x00A8, 0x00B7, 0x00B9, 0x00B3, 0x00B2, 0x25A0, 0x00A0,
};
constexpr char16_t kCp860[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E3, 0x00E0, 0x00C1, 0x00E7, 0x00EA, 0x00CA, 0x00E8,
    0x00CD, 0x00D4, 0x00EC, 0x00C3, 0x00C2, 0x00C9, 0x00C0, 0x00C8, 0x00F4, 0x00F5, 0x00F2,
    0x00DA, 0x00F9, 0x00CC, 0x00D5, 0x00DC, 0x00A2, 0x00A3, 0x00D9, 0x20A7, 0x00D3, 0x00E1,
    0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x00D2, 0x00AC, 0x00BD,
    0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562,
    0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510, 0x2514, 0x2534,
    0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560,
    0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580, 0x03B1, 0x00DF, 0x0393,
    0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6,
    0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248, 0x00B0,
    0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

// The character tables of ESC t this printer has; any other number, and the
// power-on default, is Windows-1252 (the demo printers are set to it).
constexpr uchar kTabelaPc850 = 2, kTabelaPc860 = 3, kTabelaWpc1252 = 16;

QChar caractere(uchar byte, uchar tabela)
{
    if (byte >= 0x80 && tabela == kTabelaPc850)
        return QChar(kCp850[byte - 0x80]);
    if (byte >= 0x80 && tabela == kTabelaPc860)
        return QChar(kCp860[byte - 0x80]);
    return byte >= 0x80 && byte < 0xA0 ? QChar(kCp1252[byte - 0x80]) : QChar(byte);
}

// The byte count of commands that set up what the paper does not show: code
// page, margins, status requests, smoothing... The printer does them; the
// paper is the same without them.
int sem_efeito_no_papel(uchar prefixo, uchar comando)
{
    if (prefixo == ESC) {
        switch (comando) {
        case '<': case 'L': case 'S': case 'v':
            return 2;
        case ' ': case '%': case '=': case '?': case 'R': case 'T': case 'U': case 'V': case 'e': case 'r':
        case '{': case 'u':
            return 3;
        case '$': case '\\': case 'c':
            return 4;
        }
    } else if (prefixo == GS) {
        switch (comando) {
        case 'B': case 'I': case 'T': case 'a': case 'b': case 'f': case 'r':
            return 3;
        case '$': case 'L': case 'P': case 'W': case '\\':
            return 4;
        }
    } else if (prefixo == DLE) {
        switch (comando) {
        case 0x04: case 0x05:
            return 3;
        }
    }
    return 0;
}

// The commands of one parameter byte that change what is printed.
constexpr std::string_view kEscComUmParametro = "EG-M3ad!t";
constexpr std::string_view kGsComUmParametro = "!hwH";

int capacidade_qrcode(char nivel)
{
    // Bytes of a version-40 symbol in byte mode, by error-correction level.
    switch (nivel) {
    case 'M': return 2331;
    case 'Q': return 1663;
    case 'H': return 1273;
    default: return 2953;
    }
}

Alinhamento alinhamento_de(uchar n, Alinhamento atual)
{
    switch (n) {
    case 0: case '0': return Alinhamento::esquerda;
    case 1: case '1': return Alinhamento::centro;
    case 2: case '2': return Alinhamento::direita;
    default: return atual;
    }
}

} // namespace

// The printer's modes, the line being filled, and the job being read.
struct InterpretadorEscPos::Leitura {
    Estilo estilo;
    bool largo_ate_fim_da_linha = false; // SO
    Alinhamento alinhamento = Alinhamento::esquerda;
    int espacamento = 30;
    uchar tabela = kTabelaWpc1252;
    int altura_barras = 162;
    int modulo_barras = 3;
    int hri = 0;
    int modulo_qrcode = 3;
    char nivel_qrcode = 'L';
    QByteArray dados_qrcode;
    LinhaImpressa linha;

    const QByteArray* trabalho = nullptr;
    int pos = 0;
    Papel papel;

    // ESC @: every mode back to its default and the waiting text dropped; the
    // job goes on being read.
    void reiniciar()
    {
        Leitura inicial;
        inicial.trabalho = trabalho;
        inicial.pos = pos;
        inicial.papel = std::move(papel);
        *this = std::move(inicial);
    }

    int tamanho() const { return int(trabalho->size()); }
    uchar byte(int i) const { return uchar(trabalho->at(i)); }
    int restam() const { return tamanho() - pos; }

    void desconhecido(int bytes, const QString& motivo)
    {
        papel.desconhecidos.append({pos, trabalho->mid(pos, bytes), motivo});
        pos += bytes;
    }

    // False, and the rest of the job recorded, when the command of `bytes`
    // bytes at the reading point does not fit in what is left.
    bool completo(int bytes)
    {
        if (bytes <= restam())
            return true;
        desconhecido(restam(), QStringLiteral("command cut short by the end of the job"));
        return false;
    }

    bool linha_vazia() const { return linha.trechos.isEmpty(); }

    // Bar codes, QR codes and cuts start a line; with text waiting the
    // printer ignores them.
    bool no_inicio_da_linha(int bytes, const QString& comando)
    {
        if (linha_vazia())
            return true;
        desconhecido(bytes, comando + QStringLiteral(" ignored: text waiting in the line"));
        return false;
    }

    void escrever(QChar caractere)
    {
        Estilo efetivo = estilo;
        if (largo_ate_fim_da_linha)
            efetivo.largura = std::max(efetivo.largura, 2);
        if (!linha_vazia() && linha.largura() + efetivo.largura_celula() > kLarguraImpressao)
            terminar_linha();
        if (linha_vazia() || linha.trechos.last().estilo != efetivo)
            linha.trechos.append({QString(), efetivo});
        linha.trechos.last().texto += caractere;
    }

    void tabular()
    {
        const int colunas = linha.largura() / estilo.largura_celula();
        for (int i = colunas % 8; i < 8; ++i)
            escrever(QLatin1Char(' '));
    }

    void terminar_linha(int avanco = -1)
    {
        linha.alinhamento = alinhamento;
        linha.avanco = std::max(avanco < 0 ? espacamento : avanco, linha_vazia() ? 0 : linha.altura());
        papel.elementos.append(linha);
        linha = {};
        largo_ate_fim_da_linha = false;
    }

    void avancar_linhas(int n)
    {
        if (n == 0 && linha_vazia())
            return;
        terminar_linha();
        for (int i = 1; i < n; ++i)
            terminar_linha();
    }

    void cortar(bool parcial, int bytes)
    {
        if (!completo(bytes) || !no_inicio_da_linha(bytes, QStringLiteral("cut")))
            return;
        pos += bytes;
        papel.elementos.append(Corte{parcial, int(papel.linhas_impressas().size()), pos});
    }

    void gaveta(int bytes, uchar m, int ligado_ms, int desligado_ms)
    {
        papel.gavetas.append({m == 1 || m == '1' ? 5 : 2, ligado_ms, desligado_ms});
        pos += bytes;
    }

    void ler()
    {
        while (pos < tamanho()) {
            const uchar b = byte(pos);
            switch (b) {
            case LF: terminar_linha(); ++pos; break;
            case CR: ++pos; break;
            case HT: tabular(); ++pos; break;
            case BEL: ++papel.bipes; ++pos; break;
            case SI: estilo.condensado = true; ++pos; break;
            case DC2: estilo.condensado = false; ++pos; break;
            case SO: largo_ate_fim_da_linha = true; ++pos; break;
            case DC4: largo_ate_fim_da_linha = false; ++pos; break;
            case ESC: if (completo(2)) esc(); break;
            case GS: if (completo(2)) gs(); break;
            case DLE: if (completo(2)) dle(); break;
            case FS: if (completo(2)) fs(); break;
            default:
                if (b < 0x20 || b == 0x7F) {
                    desconhecido(1, QStringLiteral("control byte 0x%1").arg(b, 2, 16, QLatin1Char('0')));
                } else {
                    escrever(caractere(b, tabela));
                    ++pos;
                }
            }
        }
        papel.pendente = linha.texto();
    }

    // ESC ( x, GS ( x and FS ( x carry their parameter count in pL pH.
    int tamanho_com_pl_ph()
    {
        if (!completo(5))
            return -1;
        return 5 + byte(pos + 3) + 256 * byte(pos + 4);
    }

    bool sem_efeito(uchar prefixo)
    {
        const int bytes = sem_efeito_no_papel(prefixo, byte(pos + 1));
        if (bytes == 0)
            return false;
        if (completo(bytes))
            pos += bytes;
        return true;
    }

    void esc()
    {
        if (sem_efeito(ESC))
            return;
        const uchar c = byte(pos + 1);
        if (c == '@') {
            reiniciar();
            pos += 2;
            return;
        }
        if (c == 'i' || c == 'm')
            return cortar(c == 'm', 2);
        if (c == '(') {
            const int bytes = tamanho_com_pl_ph();
            if (bytes < 0 || !completo(bytes))
                return;
            if (byte(pos + 2) != 'A')
                return desconhecido(bytes, QStringLiteral("ESC ( function not carried out"));
            ++papel.bipes;
            pos += bytes;
            return;
        }
        if (c == 'p') {
            if (completo(5))
                gaveta(5, byte(pos + 2), 2 * byte(pos + 3), 2 * byte(pos + 4));
            return;
        }
        if (c == 'B') {
            if (completo(4)) {
                ++papel.bipes;
                pos += 4;
            }
            return;
        }
        if (c == '*')
            return imagem_de_bits();
        if (c == 'D')
            return ate_nul(2, QStringLiteral("tab positions not honoured"));
        if (c == 'J')
            return avancar_pontos();
        if (c == '2') {
            espacamento = 30;
            pos += 2;
            return;
        }
        if (kEscComUmParametro.find(char(c)) == std::string_view::npos)
            return desconhecido(2, QStringLiteral("unknown ESC command"));
        if (!completo(3))
            return;
        const uchar n = byte(pos + 2);
        switch (c) {
        case 'E': case 'G': estilo.negrito = n & 1; break;
        case '-': estilo.sublinhado = n == 1 || n == 2 || n == '1' || n == '2'; break;
        case 'M': estilo.condensado = n == 1 || n == 2 || n == '1' || n == '2'; break;
        case '3': espacamento = n; break;
        case 't': tabela = n; break;
        case 'a': if (linha_vazia()) alinhamento = alinhamento_de(n, alinhamento); break;
        case 'd': pos += 3; return avancar_linhas(n);
        case '!':
            estilo.condensado = n & 0x01;
            estilo.negrito = n & 0x08;
            estilo.altura = n & 0x10 ? 2 : 1;
            estilo.largura = n & 0x20 ? 2 : 1;
            estilo.sublinhado = n & 0x80;
            break;
        }
        pos += 3;
    }

    void avancar_pontos()
    {
        if (!completo(3))
            return;
        const int pontos = byte(pos + 2);
        pos += 3;
        if (linha_vazia())
            papel.elementos.append(Espaco{pontos});
        else
            terminar_linha(pontos);
    }

    void imagem_de_bits()
    {
        if (!completo(5))
            return;
        const uchar m = byte(pos + 2);
        const int colunas = byte(pos + 3) + 256 * byte(pos + 4);
        const int bytes = 5 + colunas * (m == 0 || m == 1 ? 1 : 3);
        if (completo(bytes))
            desconhecido(bytes, QStringLiteral("bit image not drawn"));
    }

    // A command whose data ends at a NUL byte, not carried out.
    void ate_nul(int inicio, const QString& motivo)
    {
        const int nul = trabalho->indexOf('\0', pos + inicio);
        if (nul < 0)
            return desconhecido(restam(), QStringLiteral("command cut short by the end of the job"));
        desconhecido(nul + 1 - pos, motivo);
    }

    void gs()
    {
        if (sem_efeito(GS))
            return;
        const uchar c = byte(pos + 1);
        if (c == 'k')
            return codigo_de_barras();
        if (c == '(')
            return funcao_gs();
        if (c == 'V')
            return cortar_gs();
        if (c == 'v' || c == '*' || c == '/' || c == ':')
            return desconhecido(2, QStringLiteral("graphics not drawn"));
        if (kGsComUmParametro.find(char(c)) == std::string_view::npos)
            return desconhecido(2, QStringLiteral("unknown GS command"));
        if (!completo(3))
            return;
        const uchar n = byte(pos + 2);
        switch (c) {
        case '!':
            estilo.largura = ((n >> 4) & 7) + 1;
            estilo.altura = (n & 7) + 1;
            break;
        case 'h': if (n > 0) altura_barras = n; break;
        case 'w': if (n >= 1 && n <= 6) modulo_barras = n; break;
        case 'H': hri = n >= '0' ? n - '0' : n; break;
        }
        pos += 3;
    }

    void cortar_gs()
    {
        if (!completo(3))
            return;
        switch (byte(pos + 2)) {
        case 0: case '0': return cortar(false, 3);
        case 1: case '1': return cortar(true, 3);
        case 65: case 97: case 103: return cortar(false, 4);
        case 66: case 98: case 104: return cortar(true, 4);
        default: return desconhecido(3, QStringLiteral("unknown cut mode"));
        }
    }

    void codigo_de_barras()
    {
        if (!completo(3))
            return;
        const uchar m = byte(pos + 2);
        int inicio = pos + 3, fim = 0, bytes = 0;
        if (m <= 6) {
            fim = trabalho->indexOf('\0', inicio);
            if (fim < 0)
                return desconhecido(restam(), QStringLiteral("bar code without its closing NUL"));
            bytes = fim + 1 - pos;
        } else if (m >= 65 && m <= 79) {
            if (!completo(4))
                return;
            inicio = pos + 4;
            fim = inicio + byte(pos + 3);
            bytes = fim - pos;
            if (!completo(bytes))
                return;
        } else {
            return desconhecido(3, QStringLiteral("unknown bar-code system"));
        }
        if (m != 2 && m != 67)
            return desconhecido(bytes, QStringLiteral("bar-code system not drawn (only EAN-13)"));
        if (!no_inicio_da_linha(bytes, QStringLiteral("bar code")))
            return;
        QString codigo = QString::fromLatin1(trabalho->mid(inicio, fim - inicio));
        const bool digitos = std::all_of(codigo.begin(), codigo.end(), [](QChar c) { return c.isDigit(); });
        if (!digitos || (codigo.size() != 12 && codigo.size() != 13))
            return desconhecido(bytes, QStringLiteral("EAN-13 needs 12 or 13 digits"));
        const QChar verificador = QChar('0' + digito_verificador_ean13(codigo));
        if (codigo.size() == 13 && codigo.back() != verificador)
            return desconhecido(bytes, QStringLiteral("EAN-13 with a wrong check digit"));
        if (codigo.size() == 12)
            codigo += verificador;
        papel.elementos.append(CodigoBarras{codigo, altura_barras, modulo_barras, hri == 1 || hri == 3,
                                            hri == 2 || hri == 3, alinhamento});
        pos += bytes;
    }

    void funcao_gs()
    {
        const int bytes = tamanho_com_pl_ph();
        if (bytes < 0 || !completo(bytes))
            return;
        if (byte(pos + 2) != 'k' || bytes < 7 || byte(pos + 5) != 49)
            return desconhecido(bytes, QStringLiteral("GS ( function not carried out"));
        const uchar fn = byte(pos + 6);
        const uchar n = bytes > 7 ? byte(pos + 7) : 0;
        switch (fn) {
        case 65: break; // model: model 2 is drawn whatever is asked
        case 67: if (n >= 1 && n <= 16) modulo_qrcode = n; break;
        case 69: if (n >= 48 && n <= 51) nivel_qrcode = "LMQH"[n - 48]; break;
        case 80: dados_qrcode = trabalho->mid(pos + 8, bytes - 8); break;
        case 81: return imprimir_qrcode(bytes);
        case 82: break; // size report, for a host that asks
        default: return desconhecido(bytes, QStringLiteral("unknown QR code function"));
        }
        pos += bytes;
    }

    void imprimir_qrcode(int bytes)
    {
        if (!no_inicio_da_linha(bytes, QStringLiteral("QR code")))
            return;
        if (dados_qrcode.isEmpty())
            return desconhecido(bytes, QStringLiteral("QR code printed with no data stored"));
        if (dados_qrcode.size() > capacidade_qrcode(nivel_qrcode))
            return desconhecido(bytes, QStringLiteral("QR code data too long for its error-correction level"));
        papel.elementos.append(QrCode{dados_qrcode, modulo_qrcode, nivel_qrcode, alinhamento});
        pos += bytes;
    }

    void dle()
    {
        if (sem_efeito(DLE))
            return;
        if (byte(pos + 1) != DC4)
            return desconhecido(1, QStringLiteral("control byte 0x10"));
        if (!completo(5))
            return;
        if (byte(pos + 2) != 1)
            return desconhecido(5, QStringLiteral("real-time request not carried out"));
        const int pulso = 100 * byte(pos + 4);
        gaveta(5, byte(pos + 3), pulso, pulso);
    }

    void fs()
    {
        if (byte(pos + 1) != '(')
            return desconhecido(2, QStringLiteral("FS command not carried out"));
        const int bytes = tamanho_com_pl_ph();
        if (bytes >= 0 && completo(bytes))
            desconhecido(bytes, QStringLiteral("FS ( function not carried out"));
    }
};

InterpretadorEscPos::InterpretadorEscPos() : leitura_(std::make_unique<Leitura>()) {}

InterpretadorEscPos::~InterpretadorEscPos() = default;

Papel InterpretadorEscPos::ler(const QByteArray& trabalho)
{
    leitura_->trabalho = &trabalho;
    leitura_->pos = 0;
    leitura_->papel = {};
    leitura_->ler();
    leitura_->trabalho = nullptr;
    return std::move(leitura_->papel);
}

Papel interpretar(const QByteArray& trabalho) { return InterpretadorEscPos().ler(trabalho); }

QList<QByteArray> separar_documentos(const QByteArray& trabalho)
{
    const Papel papel = interpretar(trabalho);
    QList<QByteArray> documentos;
    int inicio = 0;
    for (const Corte& corte : papel.cortes()) {
        const Papel resto = interpretar(trabalho.mid(corte.fim));
        if (resto.em_branco())
            break;
        documentos.append(trabalho.mid(inicio, corte.fim - inicio));
        inicio = corte.fim;
    }
    documentos.append(trabalho.mid(inicio));
    return documentos;
}

} // namespace kv::sim::impressora
