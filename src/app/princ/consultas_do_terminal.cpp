/*
 * Wires the running terminal's data into two remote lookups. The taxpayer consultation is handed
 * out as a callable that rebuilds the NFC-e fiscal configuration on every call. The authorised XML
 * is published to the lookup service only after checking its key, through a temporary file that is
 * removed on every path after the write.
 */
#include "app/princ/consultas_do_terminal.h"

#include "fiscal/emissao/valores_fiscais_loja.h"
#include "fiscal/nfe/schema_location.h"
#include "fiscal/sefaz/configuracao_nfce.h"
#include "remote/configuracao_consultas.h"
#include "remote/screens/espera_consulta.h"
#include "remote/servico_consultas.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <stdexcept>

namespace kv::app {

remote::ConsultaContribuinte consulta_contribuinte_do_terminal(data::DataModule& dados)
{
    // The callable keeps `dados` by reference, so the DataModule must outlive every copy of it.
    return [&dados](const QString& uf, const QString& cnpj) {
        // The fiscal values and the component configuration are read again at each call, so a
        // change to the tables or to confnf.xml takes effect on the next consultation without a
        // restart.
        const fiscal::ValoresFiscaisLoja valores = fiscal::ler_valores_fiscais(dados.local(), dados.shared());
        const fiscal::ConfiguracaoFiscal config = fiscal::configurar_componente_nfe(
            dados.terminal_folder(), fiscal::terminal_schema_dir(dados.terminal_folder()), valores.confignf,
            valores.path, valores.sistema);
        const fiscal::ClienteSefaz cliente(config.sefaz, config.certificado);
        fiscal::ResultadoCadastro resultado;
        // The authority's answer is written into `resultado` from inside the wait call and
        // returned once the wait ends.
        remote::esperar_consulta(nullptr, QStringLiteral("Consultando o CNPJ na SEFAZ..."),
                                 [&] { resultado = cliente.consultar_cadastro(uf, cnpj); });
        return resultado;
    };
}

void PublicacaoServicoConsultas::publicar(const QString& chave, const QByteArray& nfeProc)
{
    const remote::ConfiguracaoConsultas config = remote::ler_configuracao_consultas(dados_.local());
    // Turned off or with no service configured, publishing does nothing and raises nothing.
    if (!config.enviar_xml || !config.tem_servico())
        return;
    // The key names the copy: only the 44 digits of an access key do.
    static const QRegularExpression chaveDeAcesso(QStringLiteral("^[0-9]{44}$"));
    if (!chaveDeAcesso.match(chave).hasMatch())
        throw std::runtime_error("Chave de acesso inválida: o XML não foi enviado ao serviço de consultas");
    // The copy is named after the key, e.g. "nfce_<44 digits>.xml" in the temp folder.
    const QString copia = QDir(dados_.temp_folder()).filePath(QStringLiteral("nfce_%1.xml").arg(chave));
    QFile arquivo(copia);
    // A failed open or a short write leaves no partial file behind before the error is raised.
    if (!arquivo.open(QIODevice::WriteOnly) || arquivo.write(nfeProc) != nfeProc.size()) {
        arquivo.remove();
        throw std::runtime_error("Não foi possível preparar o XML para o serviço de consultas");
    }
    arquivo.close();
    // The copy is removed whether or not the send succeeded, and only then is a failure reported.
    const bool enviado = remote::enviar_xml_servico(config.url_enderecos(), config.chave_base64(), copia);
    QFile::remove(copia);
    if (!enviado)
        throw std::runtime_error("O XML da NFC-e não foi enviado ao serviço de consultas");
}

} // namespace kv::app
