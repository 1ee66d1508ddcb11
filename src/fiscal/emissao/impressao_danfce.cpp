#include "fiscal/emissao/impressao_danfce.h"

#include "fiscal/danfce/escpos_danfce.h"
#include "fiscal/danfce/pdf_danfce.h"

#include <QDir>
#include <QFile>
#include <QImage>

namespace kv::fiscal {
namespace {

constexpr int kModeloEscPos = 2;
constexpr int kModeloA4 = 1;

void enviar(platform::RawPrinter& impressora, const QString& nome, const QByteArray& bytes)
{
    if (nome.isEmpty())
        throw platform::PrintError(QStringLiteral("Impressora da DANFCE não configurada (NFCE_Nome_impressora_padrao)"));
    impressora.print({nome, kJobDanfce, bytes});
}

}  // namespace

DanfceImpressa imprimir_danfce(const QByteArray& xml, const ConfiguracaoDanfce& config, platform::RawPrinter& impressora,
                               const QString& pastaTemp)
{
    DadosDanfce dados = ler_dados_danfce(xml);
    if (!config.logo.isEmpty())
        dados.logo = QImage(config.logo);
    if (config.modelo == kModeloEscPos) {
        OpcoesEscPos opcoes;
        opcoes.linhasAvanco = config.avanco;
        enviar(impressora, config.impressora, danfce_esc_pos(dados, opcoes));
        return {};
    }

    DanfceImpressa impressa;
    impressa.pdf = QDir(pastaTemp).filePath(dados.chave + QStringLiteral("-nfce.pdf"));
    gravar_danfce_pdf(dados, impressa.pdf, config.modelo == kModeloA4 ? FormatoDanfce::A4 : FormatoDanfce::Bobina80mm);
    impressa.previsualizar = config.preview;
    if (!impressa.previsualizar) {
        QFile pdf(impressa.pdf);
        if (!pdf.open(QIODevice::ReadOnly))
            throw DanfceInvalido(QStringLiteral("Não foi possível ler ") + impressa.pdf);
        enviar(impressora, config.impressora, pdf.readAll());
    }
    return impressa;
}

}  // namespace kv::fiscal
