#pragma once
// Lays printed documents out line by line to a paper width: words wrapped,
// amounts aligned right, separators, a QR code.

#include "fiscal/danfce/linhas_danfce.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace kv::fiscal {

class MontagemLinhas {
public:
    explicit MontagemLinhas(int colunas) : colunas_(colunas) {}

    void texto(const QString& t, bool centro = false, bool negrito = false, bool condensado = false);
    // Left text and right text on one line; the left one is cut to make room.
    void colunas(const QString& esquerda, const QString& direita, bool negrito = false);
    void separador();
    void qr_code(const QString& t);
    QList<LinhaDanfce> resultado() const { return linhas_; }

private:
    int colunas_;
    QList<LinhaDanfce> linhas_;
};

// Words to lines of at most `largura`; a word longer than a line (a URL) is
// cut.
QStringList quebrar_linhas(const QString& texto, int largura);

}  // namespace kv::fiscal
