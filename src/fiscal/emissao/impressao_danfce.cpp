#include "fiscal/emissao/impressao_danfce.h"

#include "fiscal/danfce/escpos_danfce.h"
#include "fiscal/danfce/evento_cancelamento.h"
#include "fiscal/danfce/pdf_danfce.h"

#include <QDir>
#include <QFile>
#include <QImage>

namespace kv::fiscal {
namespace {

constexpr int kModeloEscPos = 2;
constexpr int kModeloA4 = 1;

void enviar(platform::RawPrinter& impressora, const QString& nome, const QString& trabalho, const QByteArray& bytes)
{
    if (nome.isEmpty())
        throw platform::PrintError(QStringLiteral("Impressora da DANFCE não configurada (NFCE_Nome_impressora_padrao)"));
    impressora.print({nome, trabalho, bytes});
}

// A fiscal document laid out in lines, in the layout the DANFCE is set to.
struct DocumentoEmLinhas {
    QList<LinhaDanfce> linhas;
    QImage logo;
    QString trabalho;  // the spooler's job name
    QString arquivo;   // the PDF's name in the temp folder
    QString titulo;    // the PDF's title
};

DanfceImpressa imprimir(const DocumentoEmLinhas& d, const ConfiguracaoDanfce& config, platform::RawPrinter& impressora,
                        const QString& pastaTemp)
{
    if (config.modelo == kModeloEscPos) {
        OpcoesEscPos opcoes;
        opcoes.linhasAvanco = config.avanco;
        enviar(impressora, config.impressora, d.trabalho, linhas_esc_pos(d.linhas, d.logo, opcoes));
        return {};
    }

    DanfceImpressa impressa;
    impressa.pdf = QDir(pastaTemp).filePath(d.arquivo);
    gravar_linhas_pdf(d.linhas, d.logo, impressa.pdf, config.modelo == kModeloA4 ? FormatoDanfce::A4 : FormatoDanfce::Bobina80mm,
                      d.titulo);
    impressa.previsualizar = config.preview;
    if (!impressa.previsualizar) {
        QFile pdf(impressa.pdf);
        if (!pdf.open(QIODevice::ReadOnly))
            throw DanfceInvalido(QStringLiteral("Não foi possível ler ") + impressa.pdf);
        enviar(impressora, config.impressora, d.trabalho, pdf.readAll());
    }
    return impressa;
}

}  // namespace

DanfceImpressa imprimir_danfce(const QByteArray& xml, const ConfiguracaoDanfce& config, platform::RawPrinter& impressora,
                               const QString& pastaTemp)
{
    const DadosDanfce dados = ler_dados_danfce(xml);
    const QImage logo = config.logo.isEmpty() ? QImage() : QImage(config.logo);
    const int colunas = config.modelo == kModeloEscPos ? OpcoesEscPos{}.colunas : kColunasPdf;
    return imprimir({linhas_danfce(dados, colunas), logo, kJobDanfce, dados.chave + QStringLiteral("-nfce.pdf"),
                     QStringLiteral("DANFE NFC-e ") + dados.chave},
                    config, impressora, pastaTemp);
}

DanfceImpressa imprimir_evento_cancelamento(const QByteArray& procEvento, const ConfiguracaoDanfce& config,
                                            platform::RawPrinter& impressora, const QString& pastaTemp)
{
    const EventoCancelamento evento = ler_evento_cancelamento(procEvento);
    const int colunas = config.modelo == kModeloEscPos ? OpcoesEscPos{}.colunas : kColunasPdf;
    return imprimir({linhas_evento_cancelamento(evento, colunas), QImage(), kJobEventoNfce,
                     QStringLiteral("canc-") + evento.chave + QStringLiteral(".pdf"),
                     QStringLiteral("Cancelamento NFC-e ") + evento.chave},
                    config, impressora, pastaTemp);
}

}  // namespace kv::fiscal
