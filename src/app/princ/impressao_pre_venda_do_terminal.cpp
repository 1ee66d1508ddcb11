#include "app/princ/impressao_pre_venda_do_terminal.h"

#include "documents/desenho_pagina.h"
#include "documents/documentos_da_venda.h"
#include "documents/loja_impressa.h"
#include "documents/impressoras_do_terminal.h"
#include "documents/pre_venda_impressa.h"
#include "documents/textos_impressos.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QStandardPaths>

namespace kv::app {
namespace {

using presale::ImpressoPreVenda;

QString nome_pdf(qint64 numero, bool orcamento)
{
    return (orcamento ? QStringLiteral("ORC-") : QStringLiteral("PRE-")) + QString::number(numero) +
           QStringLiteral(".pdf");
}

} // namespace

ImpressaoPreVendaDoTerminal::ImpressaoPreVendaDoTerminal(DocumentosDoTerminal& documentos, TerminalDoEmail terminal,
                                                         QWidget* tela, SalvarComo salvarComo)
    : documentos_(documentos), terminal_(terminal), tela_(tela), salvarComo_(std::move(salvarComo))
{
    if (!salvarComo_)
        salvarComo_ = [this](const QString& proposto) {
            return QFileDialog::getSaveFileName(tela_, QString(), proposto, QStringLiteral("Arquivos PDF (*.pdf)"));
        };
}

bool ImpressaoPreVendaDoTerminal::oferece(ImpressoPreVenda impresso, bool orcamento) const
{
    switch (impresso) {
    case ImpressoPreVenda::GraficoPrimeiroModelo:
    case ImpressoPreVenda::Mini80mm:
    case ImpressoPreVenda::Pdf:
    case ImpressoPreVenda::Email:
        return true;
    case ImpressoPreVenda::GraficoA4:
    case ImpressoPreVenda::Ticket80mm:
        return !orcamento;
    case ImpressoPreVenda::Matricial80Colunas:
        return false;
    }
    return false;
}

void ImpressaoPreVendaDoTerminal::imprimir(ImpressoPreVenda impresso, qint64 numero, bool orcamento)
{
    if (!oferece(impresso, orcamento))
        return;
    if (impresso == ImpressoPreVenda::Ticket80mm) {
        documentos_.imprimir_ticket_pre_venda(numero);
        return;
    }
    const documents::PreVendaImpressa pre = ler(numero);
    switch (impresso) {
    case ImpressoPreVenda::Mini80mm:
        documentos_.imprimir_80mm(documents::pre_venda_80_colunas(
            pre, documents::perfil_do_terminal(terminal_.dados.local()), orcamento));
        return;
    case ImpressoPreVenda::Pdf:
        salvar_pdf(pre, orcamento);
        return;
    case ImpressoPreVenda::Email:
        enviar_email(pre, orcamento);
        return;
    default:
        documentos_.imprimir_pagina(pagina(impresso, pre, orcamento));
    }
}

documents::PreVendaImpressa ImpressaoPreVendaDoTerminal::ler(qint64 numero) const
{
    std::optional<documents::PreVendaImpressa> pre =
        numero > 0 ? documents::ler_pre_venda_impressa(terminal_.dados.shared(), numero) : std::nullopt;
    if (!pre)
        throw documents::DocumentoIndisponivel(QStringLiteral("Não foi selecionado pre venda para imprimir !!"));
    return *pre;
}

documents::DocumentoPagina ImpressaoPreVendaDoTerminal::pagina(ImpressoPreVenda impresso,
                                                               const documents::PreVendaImpressa& pre,
                                                               bool orcamento) const
{
    const documents::LojaImpressa loja = documents::ler_loja(terminal_.dados.shared(), terminal_.dados.terminal_folder());
    const bool barras = !orcamento && terminal_.dados.local()
                                          .scalar(QStringLiteral("select PREVENDA_Imprimir_Cod_Barras from path"))
                                          .toBool();
    if (impresso == ImpressoPreVenda::GraficoA4)
        return documents::pre_venda(loja, pre, barras);
    const documents::TipoPreVenda tipo = orcamento                                 ? documents::TipoPreVenda::Orcamento
                                         : impresso == ImpressoPreVenda::Pdf || impresso == ImpressoPreVenda::Email
                                             ? documents::TipoPreVenda::PreVendaEmPdf
                                             : documents::TipoPreVenda::PreVenda;
    return documents::pre_venda_primeiro_modelo(loja, pre, tipo, barras);
}

void ImpressaoPreVendaDoTerminal::salvar_pdf(const documents::PreVendaImpressa& pre, bool orcamento)
{
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    const QString arquivo = salvarComo_(QDir(desktop).filePath(nome_pdf(pre.numero, orcamento)));
    if (arquivo.isEmpty())
        return;
    documents::exportar_pdf(pagina(ImpressoPreVenda::Pdf, pre, orcamento), arquivo);
}

void ImpressaoPreVendaDoTerminal::enviar_email(const documents::PreVendaImpressa& pre, bool orcamento)
{
    const QString arquivo = QDir(terminal_.dados.terminal_folder()).filePath(nome_pdf(pre.numero, orcamento));
    documents::exportar_pdf(pagina(ImpressoPreVenda::Email, pre, orcamento), arquivo);
    const QString fantasia =
        terminal_.dados.shared().scalar(QStringLiteral("select fantasia from sistema")).toString();
    fiscal::EnvioEmail envio;
    envio.modo = fiscal::ModoEmail::Livre;
    envio.cliente = pre.codigo;
    envio.assunto = (orcamento ? QStringLiteral("Orçamento ") : QStringLiteral("Pré venda ")) + fantasia;
    envio.corpo = {(orcamento ? QStringLiteral("Orçamento Nro.: ") : QStringLiteral("Pré venda Nro.: ")) +
                       QString::number(pre.numero),
                   QStringLiteral("Data.:") + documents::data_impressa(pre.data) + QStringLiteral("  Hora.:") +
                       documents::hora_impressa(pre.hora)};
    if (pre.codigo != 1 && !pre.nome_cliente.isEmpty())
        envio.corpo << QStringLiteral("Nome.:") + pre.nome_cliente;
    envio.anexos = {arquivo};
    abrir_envio_email(tela_, terminal_, envio);
    QFile::remove(arquivo);
}

} // namespace kv::app
