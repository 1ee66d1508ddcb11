#pragma once
// Builds a receipt-printer document line by line in the printer's width. A
// plain line never exceeds the width (see core::fit_width): the printer would
// wrap it and break the columns. Titles in double width and item lines in
// condensed print are fitted to what those modes hold, and without a profile
// no command byte is written at all.

#include "documents/documento_texto.h"
#include "documents/perfil_impressora.h"
#include "documents/textos_impressos.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QTime>

namespace kv::documents {

// "dd/mm/yyyy"; empty for no date.
QString data_curta(const QDate& data);
// "hh:mm:ss"; empty for no time.
QString hora_texto(const QTime& hora);

class ComposicaoTexto {
public:
    explicit ComposicaoTexto(const PerfilImpressora& perfil) : perfil_(perfil) {}

    int largura() const { return perfil_.largura; }
    const PerfilImpressora& perfil() const { return perfil_; }

    // A line in normal print, fitted to the width.
    ComposicaoTexto& linha(const QString& texto);
    // Free text (terms the shop wrote): broken at blanks into lines of the
    // width, so no word is lost.
    ComposicaoTexto& texto_livre(const QString& texto);
    // A line that already holds command bytes (from expandido, negrito), as
    // it stands.
    ComposicaoTexto& linha_com_comandos(const QString& texto);
    ComposicaoTexto& vazia() { return linha(QString()); }
    ComposicaoTexto& tracos() { return linha(QString(largura(), u'-')); }
    ComposicaoTexto& iguais() { return linha(QString(largura(), u'=')); }
    // The text centred in `colunas` and printed in double width.
    ComposicaoTexto& titulo_expandido(const QString& titulo, int colunas);
    // A line in condensed print, fitted to the condensed width.
    ComposicaoTexto& comprimida(const QString& texto);
    // The EAN-13 bar code of the code's first 12 digits; no line when the
    // profile prints no bar code or the code has not 12 digits.
    ComposicaoTexto& barras(const QString& codigo);

    // The text in double width, fitted to what a line holds in it.
    QString expandido(const QString& texto) const;
    QString negrito(const QString& texto) const;

    const QStringList& linhas() const { return linhas_; }
    DocumentoTexto documento(bool cabecalho) const { return {linhas_, cabecalho}; }

private:
    const PerfilImpressora& perfil_;
    QStringList linhas_;
};

} // namespace kv::documents
