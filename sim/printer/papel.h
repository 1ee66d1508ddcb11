#pragma once

// The paper a receipt printer produced from one job, as data: what tests read
// "as an operator would" and what the drawing turns into a picture.
//
// Usage:
//   const Papel papel = interpretar(bytes);        // interpretador_esc_pos.h
//   papel.linhas();          // {"MERCADO MODELO", "Descrição   1,00", ...}
//   papel.cortes();          // one per GS V: full or partial
//   papel.codigos_barras();  // {"7891234567895"}: the 13 digits as printed
//   papel.qrcodes();         // the payload of each QR code printed
//   papel.gavetas;           // drawer pulses, in order
//   papel.desconhecidos;     // commands the printer skipped
//   desenhar(papel);         // desenho_papel.h: the picture of the paper

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <variant>

namespace kv::sim::impressora {

// 576 printable dots a line on 80-mm paper: 48 characters of font A (12×24
// dots) or 64 of font B, the condensed one (9×17 dots).
constexpr int kLarguraImpressao = 576;

struct Estilo {
    bool negrito = false;
    bool sublinhado = false;
    bool condensado = false;
    int largura = 1; // horizontal magnification, 1 to 8
    int altura = 1;  // vertical magnification, 1 to 8

    int largura_celula() const { return (condensado ? 9 : 12) * largura; }
    int altura_celula() const { return (condensado ? 17 : 24) * altura; }
    bool operator==(const Estilo&) const = default;
};

struct Trecho {
    QString texto;
    Estilo estilo;
};

enum class Alinhamento { esquerda, centro, direita };

// One printed line: its runs of text in one style each. A line wider than the
// paper goes on in the next one, as the printer wraps it.
struct LinhaImpressa {
    QList<Trecho> trechos;
    Alinhamento alinhamento = Alinhamento::esquerda;
    int avanco = 0; // dots the paper moves for it: the line spacing, or the tallest character

    QString texto() const;
    int largura() const; // dots
    int altura() const;  // dots of the tallest character
    bool dupla_largura() const; // some of it is printed wider than normal
};

// An EAN-13 as printed, with the check digit the printer computed.
struct CodigoBarras {
    QString codigo;
    int altura = 162;    // dots
    int modulo = 3;      // dots of the narrowest bar
    bool hri_acima = false;
    bool hri_abaixo = false;
    Alinhamento alinhamento = Alinhamento::esquerda;
};

struct QrCode {
    QByteArray dados;
    int modulo = 3; // dots of one module
    char nivel = 'L'; // error correction: L, M, Q or H
    Alinhamento alinhamento = Alinhamento::esquerda;
};

struct Corte {
    bool parcial = false;
    int linhas_antes = 0; // text lines printed before it in the job
    int fim = 0;          // the byte of the job just after the command
};

// Paper fed without printing (ESC J).
struct Espaco {
    int pontos = 0;
};

using Elemento = std::variant<LinhaImpressa, CodigoBarras, QrCode, Corte, Espaco>;

// A pulse on the cash-drawer connector (ESC p m t1 t2, DLE DC4 1 m t).
struct Gaveta {
    int pino = 2; // connector pin 2 or 5
    int ligado_ms = 0;
    int desligado_ms = 0;
};

// A command the printer does not carry out; skipped over its known length
// when it has one, otherwise over its first two bytes.
struct ComandoDesconhecido {
    int posicao = 0; // byte offset in the job
    QByteArray bytes;
    QString motivo;
};

struct Papel {
    QList<Elemento> elementos; // top to bottom
    QList<Gaveta> gavetas;
    int bipes = 0;
    QList<ComandoDesconhecido> desconhecidos;
    QString pendente; // text the job left in the line without a line feed: not printed (yet)

    QStringList linhas() const;              // the text of every printed line, blank ones as ""
    QList<LinhaImpressa> linhas_impressas() const;
    QList<Corte> cortes() const;
    QStringList codigos_barras() const;
    QList<QByteArray> qrcodes() const;
    bool em_branco() const; // no text, bar code or QR code: at most feeds and cuts
};

} // namespace kv::sim::impressora
