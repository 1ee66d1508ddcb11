#include "fiscal/sefaz/configuracao_nfce.h"

#include "fiscal/nfe/consulta_urls.h"
#include "fiscal/pki/openssl_ptr.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

namespace kv::fiscal {

int serie_nfce(const QString& NFCE_Serie)
{
    bool ok = false;
    const int serie = NFCE_Serie.trimmed().toInt(&ok);
    return ok && serie >= 0 ? serie : 1;
}

std::optional<InfRespTec> responsavel_tecnico(const Confnf& conf)
{
    if (conf.RespTecCNPJ.isEmpty())
        return std::nullopt;
    return InfRespTec{conf.RespTecCNPJ, conf.RespTecContato, conf.RespTecEmail, conf.RespTecFone,
                      conf.RespTecIdCSRT, conf.RespTecCSRT};
}

namespace {

ConfiguracaoFiscal configurar(const QString& pastaTrabalho, const QString& pasta_schemas, const ValoresConfignf& confignf,
                              const ValoresPath& path, const ValoresSistema& sistema, const Confnf& padrao)
{
    ConfiguracaoFiscal c;
    try {
        c.confnf = carregar_confnf(pastaTrabalho, padrao);
    } catch (const ConfnfInvalido& e) {
        throw ErroConfiguracaoFiscal(QString::fromUtf8(e.what()));
    }
    const QString uf = sistema.uf.trimmed().toUpper();
    if (uf_codigo(uf) == 0)
        throw ErroConfiguracaoFiscal(QStringLiteral("UF do emitente inválida: \"%1\"").arg(sistema.uf));

    c.sefaz.uf = uf;
    c.sefaz.ambiente = confignf.operacao != 0 ? TipoAmbiente::Producao : TipoAmbiente::Homologacao;
    c.sefaz.urlBase = c.confnf.URLBaseWebServices;
    c.sefaz.pasta_schemas = pasta_schemas;
    c.sefaz.transporte.arquivo_ca = c.confnf.ArquivoCA;
    c.sefaz.transporte.timeoutTotalMs = qMax(1000, c.confnf.TimeOut);
    c.sefaz.transporte.timeoutConexaoMs = qBound(500, c.confnf.TimeOutConexao, c.sefaz.transporte.timeoutTotalMs);
    c.sefaz.retentativas = qMax(0, c.confnf.retentativas);
    c.sefaz.intervaloTentativasMs = qMax(0, c.confnf.IntervaloTentativas);

    if (path.tipo_certificado == 0)
        throw ErroConfiguracaoFiscal(
            QStringLiteral("Certificado por número de série (%1) não disponível neste sistema: informe o arquivo PFX")
                .arg(confignf.serie));
    try {
        c.certificado = load_signing_certificate(path.Pasta_arquivo_PFX, path.Senha_Certificado_PFX, QDateTime::currentDateTime());
    } catch (const PkiError& e) {
        throw ErroConfiguracaoFiscal(e.message());
    }

    c.csc = Csc{confignf.NFCE_id_token.trimmed(), confignf.NFCE_token.trimmed()};
    c.serie = serie_nfce(confignf.NFCE_Serie);
    c.pastaTrabalho = pastaTrabalho;
    c.pastaXml = QDir(pastaTrabalho).filePath(QStringLiteral("xml"));
    if (!path.NFCe_Pasta_Logo.isEmpty() && QFileInfo::exists(path.NFCe_Pasta_Logo))
        c.logo = path.NFCe_Pasta_Logo;
    c.infRespTec = responsavel_tecnico(c.confnf);
    return c;
}

}  // namespace

ConfiguracaoFiscal configurar_componente_nfce(const QString& pastaTrabalho, const QString& pasta_schemas,
                                              const ValoresConfignf& confignf, const ValoresPath& path,
                                              const ValoresSistema& sistema)
{
    return configurar(pastaTrabalho, pasta_schemas, confignf, path, sistema, Confnf{});
}

ConfiguracaoFiscal configurar_componente_nfe(const QString& pastaTrabalho, const QString& pasta_schemas,
                                             const ValoresConfignf& confignf, const ValoresPath& path,
                                             const ValoresSistema& sistema)
{
    return configurar(pastaTrabalho, pasta_schemas, confignf, path, sistema, confnf_padrao_nfe());
}

}  // namespace kv::fiscal
