/*
 * Puts together the terminal's printing paths. Raw text goes to the system's raw printer through a
 * RawTextPrinter, and pages go to the page printer or the preview, as the `path` table says. Each
 * text path reads the terminal's printer profile from the local data on every print. The sale's
 * text and page documents are joined into one set for the sale-finished window. The shift-summary
 * printing is handed out as three callbacks bound to this object.
 */
#include "app/princ/documentos_do_terminal.h"

#include "cash/impressao_resumo_turno.h"
#include "documents/impressoras_do_terminal.h"
#include "documents/imprimir_documento_texto.h"
#include "documents/imprimir_relatorio.h"
#include "documents/loja_impressa.h"
#include "documents/ticket_pre_venda.h"
#include "documents/screens/frmtipoimpresso.h"

namespace kv::app {
namespace {

// The page output is built once, in the constructor, so a change to this flag is only seen by a
// new DocumentosDoTerminal.
bool preview(data::Connection& local)
{
    return local.scalar(QStringLiteral("select preview from path")).toBool();
}

} // namespace

// Members are built in declaration order, so the raw printer and its text printer exist before the
// page output and the document builders that use them.
DocumentosDoTerminal::DocumentosDoTerminal(data::DataModule& dados, const platform::HostIdentity& host,
                                           const platform::Clock& clock, QWidget* tela)
    : dados_(dados), clock_(clock), tela_(tela), paginas_(preview(dados.local()), tela),
      texto_({dados.shared(), dados.local(), dados.arquivos_dados(), host, clock,
              [this](const documents::DocumentoTexto& documento, const documents::PerfilImpressora& perfil,
                     const QString& impressora) { imprimir_texto(documento, perfil, impressora); }}),
      pagina_(dados.shared(), paginas_, dados.terminal_folder(), clock)
{
}

void DocumentosDoTerminal::imprimir_texto(const documents::DocumentoTexto& documento,
                                          const documents::PerfilImpressora& perfil, const QString& impressora)
{
    // Every text document, whoever builds it, ends here on the shared RawTextPrinter
    // `impressora_`.
    documents::imprimir_documento_texto({dados_.local(), dados_.shared(), impressora_}, documento, perfil, impressora);
}

void DocumentosDoTerminal::imprimir_comprovante(const QStringList& linhas)
{
    // An empty printer name leaves the choice of printer to the profile and the printing code.
    imprimir_texto({linhas, true}, documents::perfil_do_terminal(dados_.local()), QString());
}

void DocumentosDoTerminal::imprimir_relatorio(const QString& texto)
{
    // The report goes out with the terminal's printer profile, read afresh for this call.
    documents::ImprimirRelatorio({dados_.local(), dados_.shared(), impressora_}, documents::perfil_do_terminal(dados_.local()),
                                 texto);
}

cash::ImpressaoResumo DocumentosDoTerminal::impressao_resumo()
{
    cash::ImpressaoResumo impressao;
    // Texto80 prints the summary lines as a receipt, through the same path as the proofs.
    impressao.imprimir80 = [this](const QStringList& linhas) { imprimir_comprovante(linhas); };
    // Pagina prints the summary as a page document with the shop read from the shared data, dated
    // by the clock's today.
    impressao.imprimir_pagina = [this](const cash::ResumoTurno& resumo, double valorTotal) {
        paginas_.emitir(documents::qrresumoturno(documents::ler_loja(dados_.shared(), dados_.terminal_folder()),
                                                 cash::resumo_impresso(resumo, valorTotal, clock_.today())));
    };
    // Any answer of the choice window other than the two print kinds, a cancel included, becomes
    // Nenhuma.
    impressao.escolher_tipo = [this] {
        switch (documents::Tfrmtipoimpresso::escolher(tela_)) {
        case documents::Tfrmtipoimpresso::kTexto80mm: return cash::TipoImpressao::Texto80;
        case documents::Tfrmtipoimpresso::kGrafico: return cash::TipoImpressao::Pagina;
        default: return cash::TipoImpressao::Nenhuma;
        }
    };
    return impressao;
}

void DocumentosDoTerminal::imprimir_ticket_pre_venda(qint64 numero)
{
    // The profile is read once and used both to lay out the ticket and to print it, so both follow
    // the same settings.
    const documents::PerfilImpressora perfil = documents::perfil_do_terminal(dados_.local());
    imprimir_texto(documents::ticket_pre_venda(dados_.shared(), numero, perfil), perfil, QString());
}

void DocumentosDoTerminal::imprimir_80mm(const documents::DocumentoTexto& documento)
{
    imprimir_texto(documento, documents::perfil_do_terminal(dados_.local()), QString());
}

} // namespace kv::app
