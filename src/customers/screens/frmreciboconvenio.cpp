/*
 * A dialog offering four outputs for one agreement-account receipt. Each button and its digit key
 * call the same handler. The graphic, PDF and e-mail outputs all use pagina(), which reads the
 * store data and draws recibo_; the 80 mm output prints the text form with the terminal's printer
 * profile. Database and printing work runs inside guarda_erro_banco with ctx_.alerts. Two optional
 * hooks in ContextoRecibo replace the save dialog and enable e-mail.
 */
#include "customers/screens/frmreciboconvenio.h"

#include "customers/extrato_convenio.h"
#include "data/row.h"
#include "documents/desenho_pagina.h"
#include "documents/impressoras_do_terminal.h"
#include "documents/imprimir_documento_texto.h"
#include "documents/loja_impressa.h"
#include "documents/textos_impressos.h"
#include "ui/campos_entrada.h"
#include "ui/funcao_indisponivel.h"
#include "ui/guarda_erro_banco.h"

#include <QDir>
#include <QFileDialog>
#include <QKeyEvent>
#include <QPushButton>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace kv::customers {

void Tfrmreciboconvenio::emitir_recibo_convenio(QWidget* parent, ContextoRecibo& ctx, documents::ReciboConvenio recibo)
{
    Tfrmreciboconvenio janela(ctx, std::move(recibo), parent);
    janela.exec();
}

Tfrmreciboconvenio::Tfrmreciboconvenio(ContextoRecibo& ctx, documents::ReciboConvenio recibo, QWidget* parent)
    : QDialog(parent), ctx_(ctx), recibo_(std::move(recibo))
{
    setObjectName(QStringLiteral("frmreciboconvenio"));
    setWindowTitle(QStringLiteral("Impressão de recibo"));
    auto* layout = new QVBoxLayout(this);
    // Each entry holds the button text, its object name and its handler. The name "btemail" is
    // looked up again below by findChild.
    const std::pair<const char*, std::pair<const char*, void (Tfrmreciboconvenio::*)()>> botoes[] = {
        {"1 - Gráfico padrão", {"btgrafico", &Tfrmreciboconvenio::btgraficoClick}},
        {"2 - Mini Impressora 80 mm", {"bt80mm", &Tfrmreciboconvenio::bt80mmClick}},
        {"4 - Salvar PDF", {"btpdf", &Tfrmreciboconvenio::btpdfClick}},
        {"5 - Enviar email", {"btemail", &Tfrmreciboconvenio::btemailClick}},
    };
    for (const auto& [texto, acao] : botoes) {
        QPushButton* b = app::botao_tecla(QString::fromUtf8(texto), acao.first, this);
        connect(b, &QPushButton::clicked, this, acao.second);
        layout->addWidget(b);
    }
    // This lookup depends on the object name given in the table above.
    if (!ctx_.enviarEmail)
        app::botao_indisponivel(*findChild<QPushButton*>(QStringLiteral("btemail")));
    QPushButton* voltar = app::botao_tecla(QStringLiteral("ESC - Voltar"), "btvoltar", this);
    // This class derives from QDialog, not KeyboardDialog, so the back button is built here and
    // wired to reject.
    connect(voltar, &QPushButton::clicked, this, &QDialog::reject);
    layout->addWidget(voltar);
}

documents::DocumentoPagina Tfrmreciboconvenio::pagina() const
{
    return documents::recibo_convenio(documents::ler_loja(ctx_.shared, ctx_.pasta_terminal), recibo_);
}

void Tfrmreciboconvenio::btgraficoClick()
{
    app::guarda_erro_banco(ctx_.alerts, [&] { ctx_.paginas.emitir(pagina()); });
}

void Tfrmreciboconvenio::bt80mmClick()
{
    app::guarda_erro_banco(ctx_.alerts, [&] {
        // The printer profile is read inside the guard, so a failure there is reported like any
        // other.
        const documents::PerfilImpressora perfil = documents::perfil_do_terminal(ctx_.local);
        documents::imprimir_documento_texto({ctx_.local, ctx_.shared, ctx_.impressora},
                                            recibo_convenio_texto(recibo_, perfil), perfil);
    });
}

void Tfrmreciboconvenio::btpdfClick()
{
    // The arquivoPdf hook takes precedence. Without it, a save dialog opens on the desktop
    // suggesting "RECIBO.pdf". An empty name means the operator gave up, and nothing is written.
    const QString arquivo =
        ctx_.arquivoPdf
            ? ctx_.arquivoPdf(this)
            : QFileDialog::getSaveFileName(
                  this, QString(),
                  QDir(QStandardPaths::writableLocation(QStandardPaths::DesktopLocation)).filePath("RECIBO.pdf"),
                  QStringLiteral("Arquivos PDF (*.pdf)"));
    if (arquivo.isEmpty())
        return;
    app::guarda_erro_banco(ctx_.alerts, [&] { documents::exportar_pdf(pagina(), arquivo); });
}

void Tfrmreciboconvenio::btemailClick()
{
    if (!ctx_.enviarEmail) {
        app::funcao_indisponivel(ctx_.alerts);
        return;
    }
    const QString anexo = QDir(ctx_.pasta_terminal).filePath(QStringLiteral("RECIBO.pdf"));
    QString fantasia;
    // The guard's result decides the next step: the e-mail screen opens only when both the PDF
    // export and the store-name query completed.
    if (!app::guarda_erro_banco(ctx_.alerts, [&] {
            documents::exportar_pdf(pagina(), anexo);
            fantasia = ctx_.shared.scalar(QStringLiteral("select fantasia from sistema")).toString();
        }))
        return;
    QStringList corpo{QStringLiteral("RECIBO DE PAGAMENTO"),
                      QStringLiteral("Data.:") + documents::data_impressa(recibo_.emitido_em.date()) +
                          QStringLiteral("  Hora.:") + documents::hora_impressa(recibo_.emitido_em.time())};
    // A receipt for customer code 1 gets no name line.
    if (recibo_.codigo_cliente != 1)
        corpo << QStringLiteral("Nome.:") + recibo_.nome_cliente;
    ctx_.enviarEmail(this, anexo, corpo, QStringLiteral("RECIBO DE PAGAMENTO - ") + fantasia);
}

void Tfrmreciboconvenio::keyPressEvent(QKeyEvent* event)
{
    // The keys 1, 2, 4 and 5 run the same handlers as the buttons; there is no 3. Other keys go to
    // QDialog, where Esc rejects.
    switch (event->key()) {
    case Qt::Key_1: btgraficoClick(); return;
    case Qt::Key_2: bt80mmClick(); return;
    case Qt::Key_4: btpdfClick(); return;
    case Qt::Key_5: btemailClick(); return;
    default: QDialog::keyPressEvent(event);
    }
}

} // namespace kv::customers
