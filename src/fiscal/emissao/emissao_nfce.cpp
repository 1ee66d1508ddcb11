#include "fiscal/emissao/emissao_nfce.h"

#include "fiscal/emissao/carregamento_xml_nfce.h"
#include "fiscal/emissao/erro_montagem_nfce.h"
#include "fiscal/emissao/valores_fiscais_loja.h"
#include "fiscal/nfe/nfe_error.h"
#include "platform/tcp_reachability.h"

namespace kv::fiscal {
namespace {

TRetorno_NFe_Sefaz nao_gerada(const QString& detalhe)
{
    return retorno_de_falha(Retorno::XmlNaoGerado, QStringLiteral("NFC-e não gerada"), {detalhe});
}

}  // namespace

EmissaoNfce::EmissaoNfce(Terminal terminal, MontagemNfce montagem)
    : t_(terminal), montagem_(std::move(montagem)), pasta_(t_.arquivosDados)
{
}

TRetorno_NFe_Sefaz EmissaoNfce::emitir_nfce(qint64 venda)
{
    documento_ = {};
    if (!montagem_)
        return nao_gerada(QStringLiteral("A montagem da NFC-e da venda não está disponível neste terminal"));
    NfceDaVenda nfce;
    try {
        const ValoresFiscaisLoja valores = ler_valores_fiscais(t_.local, t_.loja);
        nfce = montagem_(venda, configurar_componente_nfce(t_.pastaTrabalho, t_.pastaSchemas, valores.confignf,
                                                           valores.path, valores.sistema));
    } catch (const ErroConfiguracaoFiscal& e) {
        return nao_gerada(e.motivo());
    } catch (const NfeError& e) {
        return nao_gerada(e.message());
    } catch (const ErroMontagemNfce& e) {
        return nao_gerada(e.motivo());
    }
    return transmitir_nfce(std::move(nfce));
}

TRetorno_NFe_Sefaz EmissaoNfce::transmitir_nfce(NfceDaVenda nfce)
{
    documento_ = {};
    ValoresFiscaisLoja valores;
    ConfiguracaoFiscal config;
    try {
        valores = ler_valores_fiscais(t_.local, t_.loja);
        config = configurar_componente_nfce(t_.pastaTrabalho, t_.pastaSchemas, valores.confignf, valores.path, valores.sistema);
    } catch (const ErroConfiguracaoFiscal& e) {
        return nao_gerada(e.motivo());
    }
    const ClienteSefaz cliente(config.sefaz, config.certificado);
    platform::TcpReachability rede(config.confnf.HostTesteConexao, config.confnf.PortaTesteConexao);
    GravacaoNfce gravacao(t_.loja, pasta_, t_.relogio, t_.publicacao);
    TransmissaoNfce transmissao({config, cliente, rede, gravacao, t_.loja, pasta_, t_.relogio, valores.emitirContingencia});
    const TRetorno_NFe_Sefaz r = transmissao.transmitir_nfce(std::move(nfce));
    documento_ = transmissao.documento();
    return r;
}

DanfceImpressa EmissaoNfce::imprimir_danfce()
{
    if (documento_.xml.xml.isEmpty())
        throw DanfceInvalido(QStringLiteral("Nenhuma NFC-e emitida para imprimir"));
    return fiscal::imprimir_danfce(documento_.xml.xml, ler_valores_fiscais(t_.local, t_.loja).danfce, t_.impressora, t_.pastaTemp);
}

DanfceImpressa EmissaoNfce::reimprimir_danfce(qint64 numeroNfce)
{
    return fiscal::imprimir_danfce(carregar_xml_documento(numeroNfce).xml, ler_valores_fiscais(t_.local, t_.loja).danfce,
                                   t_.impressora, t_.pastaTemp);
}

XmlDocumento EmissaoNfce::carregar_xml_documento(qint64 numeroNfce)
{
    return fiscal::carregar_xml_documento(t_.loja, pasta_, numeroNfce);
}

}  // namespace kv::fiscal
