#include "texto_pdf.h"

#include "documents/desenho_pagina.h"

#include "support/ensure_application.h"

#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

namespace kv::documents::test {
namespace {

QString saida(const QString& programa, const QStringList& argumentos)
{
    QProcess p;
    p.start(programa, argumentos);
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return QStringLiteral("<%1 failed: %2>").arg(programa, QString::fromLocal8Bit(p.readAllStandardError()));
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

QString texto_pdf(const QString& arquivo)
{
    return saida(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), arquivo, QStringLiteral("-")});
}

QString sem_espacos(QString texto) { return texto.remove(u' '); }

void PdfTest::SetUpTestSuite() { kv::test::ensure_application(); }

QString PdfTest::exportar(const DocumentoPagina& documento)
{
    const QString arquivo = dir.filePath(QStringLiteral("doc%1.pdf").arg(++exportados_));
    exportar_pdf(documento, arquivo);
    return arquivo;
}

QStringList linhas_com(const QString& texto, const QString& trecho)
{
    QStringList achadas;
    for (const QString& linha : texto.split(u'\n'))
        if (linha.contains(trecho))
            achadas << linha;
    return achadas;
}

QString codigo_lido_pdf(const QString& arquivo)
{
    QTemporaryDir dir;
    const QString base = dir.filePath(QStringLiteral("pagina"));
    saida(QStringLiteral("pdftoppm"),
          {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-f"), QStringLiteral("1"),
           QStringLiteral("-singlefile"), arquivo, base});
    return saida(QStringLiteral("ZXingReader"), {QStringLiteral("-format"), QStringLiteral("EAN-13"), QStringLiteral("-bytes"), base + QStringLiteral(".png")});
}

} // namespace kv::documents::test
