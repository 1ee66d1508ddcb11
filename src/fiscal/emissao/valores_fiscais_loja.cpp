#include "fiscal/emissao/valores_fiscais_loja.h"

#include "data/data_module.h"

#include <QFileInfo>

namespace kv::fiscal {
namespace {

QString arquivo_existente(const QString& guardado)
{
    const QString arquivo = data::local_folder(guardado.trimmed());
    return !arquivo.isEmpty() && QFileInfo(arquivo).isFile() ? arquivo : QString();
}

}  // namespace

ValoresFiscaisLoja ler_valores_fiscais(data::Connection& local, data::Connection& loja)
{
    const auto path = local.query_row(QStringLiteral("select * from path"));
    const auto confignf = loja.query_row(QStringLiteral("select * from confignf"));
    const auto sistema = loja.query_row(QStringLiteral("select * from sistema"));
    if (!path || !confignf || !sistema)
        throw ErroConfiguracaoFiscal(QStringLiteral("Configuração da loja incompleta (path, confignf ou sistema vazio)"));

    ValoresFiscaisLoja v;
    v.path.tipo_certificado = path->toInt(QStringLiteral("tipo_certificado"));
    v.path.Pasta_arquivo_PFX = data::local_folder(path->toString(QStringLiteral("Pasta_arquivo_PFX")));
    v.path.Senha_Certificado_PFX = path->toString(QStringLiteral("Senha_Certificado_PFX"));
    v.path.NFCe_Pasta_Logo = data::local_folder(path->toString(QStringLiteral("NFCe_Pasta_Logo")));

    v.confignf.operacao = confignf->toInt(QStringLiteral("operacao"));
    v.confignf.serie = confignf->toString(QStringLiteral("serie"));
    v.confignf.NFCE_id_token = confignf->toString(QStringLiteral("NFCE_id_token"));
    v.confignf.NFCE_token = confignf->toString(QStringLiteral("NFCE_token"));
    v.confignf.NFCE_Serie = confignf->toString(QStringLiteral("NFCE_Serie"));
    v.emitirContingencia = confignf->toBool(QStringLiteral("NFCE_Emitir_Contingencia"));

    v.sistema.uf = sistema->toString(QStringLiteral("uf")).trimmed();

    ConfiguracaoDanfce& d = v.danfce;
    d.modelo = path->toInt(QStringLiteral("NFCE_Modelo_de_DANFCE"));
    const int largura = path->toInt(QStringLiteral("KV_Largura_Danfce"));
    d.largura = largura < 150 ? 280 : largura;
    d.preview = path->toBool(QStringLiteral("nfce_preview"));
    d.impressora = path->toString(QStringLiteral("NFCE_Nome_impressora_padrao")).trimmed();
    d.avanco = qMax(0, path->toInt(QStringLiteral("NFCE_Avanco_Impressora_ESC_POS")));
    // The terminal's logo wins over the shop's, as on the A4 layout.
    d.logo = arquivo_existente(v.path.NFCe_Pasta_Logo);
    if (d.logo.isEmpty())
        d.logo = arquivo_existente(confignf->toString(QStringLiteral("pastalogo")));
    return v;
}

}  // namespace kv::fiscal
