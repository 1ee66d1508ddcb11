#include "app/princ/nfce_do_terminal.h"

#include "app/princ/envio_email.h"
#include "data/transaction.h"
#include "documents/impressoras_do_terminal.h"
#include "fiscal/danfce/dados_danfce.h"
#include "fiscal/emissao/contexto_nfce.h"
#include "fiscal/emissao/dados_email_nfce.h"
#include "fiscal/emissao/emissao_nfce.h"
#include "fiscal/emissao/erro_montagem_nfce.h"
#include "fiscal/emissao/impressao_danfce.h"
#include "fiscal/emissao/linha_nfce.h"
#include "fiscal/emissao/montagem_nfce.h"
#include "fiscal/emissao/pendencias_nfce.h"
#include "fiscal/emissao/preparacao_pagamentos_nfce.h"
#include "fiscal/emissao/valores_fiscais_loja.h"
#include "fiscal/nfe/schema_location.h"
#include "fiscal/screens/frmgerenciadornfce.h"
#include "platform/file_version.h"
#include "platform/tcp_reachability.h"

#include <QDesktopServices>
#include <QUrl>

namespace kv::app {
namespace {

const QString kSemEmailNfce = QStringLiteral("Não é possível enviar email sem a emissão da NFCe !!");

// Everything an NFC-e operation reads from the tables, with the certificate
// loaded. Throws fiscal::ErroConfiguracaoFiscal.
struct ConfiguracaoDoTerminal {
    fiscal::ValoresFiscaisLoja valores;
    fiscal::ConfiguracaoFiscal fiscal;
    QString cnpj;
    QString razao;
    QString motivoCancelamento;
};

ConfiguracaoDoTerminal ler_configuracao(data::DataModule& dados)
{
    ConfiguracaoDoTerminal c;
    c.valores = fiscal::ler_valores_fiscais(dados.local(), dados.shared());
    c.fiscal = fiscal::configurar_componente_nfce(dados.terminal_folder(),
                                                  fiscal::terminal_schema_dir(dados.terminal_folder()),
                                                  c.valores.confignf, c.valores.path, c.valores.sistema);
    if (const auto sistema = dados.shared().query_row(QStringLiteral("select cnpj,razao from sistema"))) {
        c.cnpj = sistema->toString(QStringLiteral("cnpj"));
        c.razao = sistema->toString(QStringLiteral("razao"));
    }
    c.motivoCancelamento =
        dados.shared().scalar(QStringLiteral("select NFCE_Motivo_Cancelamento from confignf")).toString();
    return c;
}

// The sale's document: its payments net of change, then the document on the
// number the sale already holds (a retry reuses it) or on the next one.
fiscal::MontagemNfce montagem(data::DataModule& dados, const platform::Clock& clock,
                              const fiscal::IdentificacaoConsumidor& identificarConsumidor)
{
    return [&dados, &clock, identificarConsumidor](qint64 venda, const fiscal::ConfiguracaoFiscal& config) {
        const auto path = dados.local().query_row(QStringLiteral("select KV_formatroco,pix_psp_atual from path"));
        fiscal::preparar_pagamentos_nfce(dados.shared(), venda,
                                         path ? path->toString(QStringLiteral("KV_formatroco")).toUpper() : QString());
        const int numero =
            dados.shared().scalar(QStringLiteral("select nfce_numero from cupom where numero=?"), {venda}).toInt();
        const int psp = path ? path->toInt(QStringLiteral("pix_psp_atual")) : -1;
        return fiscal::gerar_nfce(dados.shared(), numero, venda,
                                  fiscal::parametros_nfce(config, psp, platform::file_version()), clock,
                                  identificarConsumidor);
    };
}

void mostrar(const fiscal::DanfceImpressa& impressa)
{
    if (impressa.previsualizar && !impressa.pdf.isEmpty())
        QDesktopServices::openUrl(QUrl::fromLocalFile(impressa.pdf));
}

} // namespace

NfceDoTerminal::NfceDoTerminal(data::DataModule& dados, platform::Alerts& alerts, const platform::Clock& clock,
                               const platform::HostIdentity& host, QWidget* tela)
    : dados_(dados), alerts_(alerts), clock_(clock), host_(host), tela_(tela)
{
}

std::optional<qint64> NfceDoTerminal::linha_da_venda(qint64 venda)
{
    const QVariant numero = dados_.shared().scalar(
        QStringLiteral("select n.numero from nfce n, cupom c where c.numero=? and n.nfce_numero=c.nfce_numero "
                       "and n.NFCE_Numero_da_Venda=c.numero order by n.numero desc"),
        {venda});
    if (numero.isNull())
        return std::nullopt;
    return numero.toLongLong();
}

closing::NfceDaReceita::Situacao NfceDoTerminal::situacao(qint64 venda)
{
    Situacao s;
    const std::optional<qint64> numero = linha_da_venda(venda);
    const std::optional<fiscal::LinhaNfce> linha = numero ? fiscal::ler_linha_nfce(dados_.shared(), *numero) : std::nullopt;
    if (!linha)
        return s;
    s.emitida = (linha->transmitida || linha->contingencia) && !linha->denegada;
    s.xmlGuardado = !linha->xmlEnviado.isEmpty();
    return s;
}

fiscal::TRetorno_NFe_Sefaz NfceDoTerminal::emitir(qint64 venda, bool marcarItens,
                                                  const std::function<QString()>& identificarConsumidor)
{
    fiscal::EmissaoNfce emissao({dados_.local(), dados_.shared(), dados_.arquivos_dados(), dados_.terminal_folder(),
                                 dados_.temp_folder(),
                                 fiscal::terminal_schema_dir(dados_.terminal_folder()),
                                 impressora_, clock_, &publicacao_},
                                montagem(dados_, clock_, identificarConsumidor));
    const fiscal::TRetorno_NFe_Sefaz retorno = emissao.emitir_nfce(venda);
    const bool emitida = retorno.retorno == fiscal::Retorno::Autorizada || retorno.retorno == fiscal::Retorno::Contingencia;
    if (emitida && marcarItens) {
        data::Transaction t(dados_.shared());
        dados_.shared().exec(QStringLiteral("update cupom1 set tem_nfce=?,nfce_numero=(select nfce_numero from cupom "
                                            "where numero=?) where numero=?"),
                             {true, venda, venda});
        t.commit();
    }
    return retorno;
}

void NfceDoTerminal::imprimir_linha(QWidget*, qint64 numeroNfce)
{
    fiscal::EmissaoNfce emissao({dados_.local(), dados_.shared(), dados_.arquivos_dados(), dados_.terminal_folder(),
                                 dados_.temp_folder(), QString(), impressora_, clock_},
                                {});
    try {
        mostrar(emissao.reimprimir_danfce(numeroNfce));
    } catch (const fiscal::DanfceInvalido& e) {
        throw platform::PrintError(QString::fromUtf8(e.what()));
    } catch (const fiscal::ArquivoXmlInvalido& e) {
        throw platform::PrintError(QString::fromUtf8(e.what()));
    }
}

void NfceDoTerminal::imprimir_danfce(qint64 venda)
{
    const std::optional<qint64> numero = linha_da_venda(venda);
    if (!numero)
        throw platform::PrintError(QStringLiteral("Esta venda não tem NFC-e para imprimir"));
    imprimir_linha(tela_, *numero);
}

void NfceDoTerminal::abrir_gaveta()
{
    const documents::PerfilImpressora perfil = documents::perfil_do_terminal(dados_.local());
    if (perfil.gaveta.isEmpty())
        return;
    impressora_.print({documents::nome_impressora_80mm(dados_.local()), QStringLiteral("KV - Gaveta"),
                       perfil.gaveta.toLatin1()});
}

void NfceDoTerminal::resetar(qint64 venda)
{
    data::Transaction t(dados_.shared());
    dados_.shared().exec(QStringLiteral("update cupom set nfce_numero=null where numero=?"), {venda});
    t.commit();
}

void NfceDoTerminal::enviar_email(QWidget* parent, qint64 venda)
{
    const std::optional<qint64> numero = linha_da_venda(venda);
    if (!numero) {
        alerts_.message(kSemEmailNfce);
        return;
    }
    enviar_email_nfce(parent, *numero,
                      dados_.shared().scalar(QStringLiteral("select codigo from cupom where numero=?"), {venda}).toInt());
}

void NfceDoTerminal::enviar_email_nfce(QWidget* parent, qint64 numeroNfce, int cliente)
{
    const std::optional<fiscal::DadosEmailNfce> dados = fiscal::preparar_email_nfce(
        dados_.shared(), fiscal::PastaXmlNfce(dados_.arquivos_dados()), numeroNfce, dados_.temp_folder());
    if (!dados) {
        alerts_.message(kSemEmailNfce);
        return;
    }
    fiscal::EnvioEmail envio;
    envio.modo = fiscal::ModoEmail::Nfce;
    envio.cliente = cliente;
    envio.nfce = *dados;
    abrir_envio_email(parent, {dados_, alerts_, clock_}, envio);
}

bool NfceDoTerminal::em_contingencia()
{
    return fiscal::verificar_contingencias(dados_.shared(), clock_.today());
}

void NfceDoTerminal::processar_pendentes(const std::function<void(const QString&)>& progresso)
{
    ConfiguracaoDoTerminal c;
    try {
        c = ler_configuracao(dados_);
    } catch (const fiscal::ErroConfiguracaoFiscal& e) {
        alerts_.beep();
        alerts_.message_detail(QStringLiteral("Não foi possível processar as NFC-e pendentes"), e.motivo());
        return;
    }
    const fiscal::ClienteSefaz cliente(c.fiscal.sefaz, c.fiscal.certificado);
    const fiscal::PastaXmlNfce pasta(dados_.arquivos_dados());
    platform::TcpReachability rede(c.fiscal.confnf.HostTesteConexao, c.fiscal.confnf.PortaTesteConexao);
    const fiscal::ContextoNfce ctx{dados_.shared(), cliente, pasta, rede, clock_,
                                   fiscal::emitente_nfce(c.fiscal, c.cnpj), progresso};
    fiscal::processar_pendencias_nfce(ctx, c.motivoCancelamento);
}

void NfceDoTerminal::abrir_gerenciador(QWidget* parent, data::OperatorSession& sessao)
{
    ConfiguracaoDoTerminal c;
    try {
        c = ler_configuracao(dados_);
    } catch (const fiscal::ErroConfiguracaoFiscal& e) {
        alerts_.beep();
        alerts_.message_detail(QStringLiteral("Configuração fiscal incompleta"), e.motivo());
        return;
    }
    const fiscal::ClienteSefaz cliente(c.fiscal.sefaz, c.fiscal.certificado);
    const fiscal::PastaXmlNfce pasta(dados_.arquivos_dados());
    platform::TcpReachability rede(c.fiscal.confnf.HostTesteConexao, c.fiscal.confnf.PortaTesteConexao);
    fiscal::ContextoGerenciadorNfce ctx(
        {dados_.shared(), cliente, pasta, rede, clock_, fiscal::emitente_nfce(c.fiscal, c.cnpj)}, dados_.arquivos_dados(),
        sessao, alerts_, dados_.terminal_folder());
    ctx.computador = host_.computer_name();
    ctx.cnpj = c.cnpj;
    ctx.razao = c.razao;
    ctx.motivoCancelamento = c.motivoCancelamento;
    const fiscal::ConfiguracaoDanfce danfce = c.valores.danfce;
    ctx.imprimir_danfce = [this, danfce](QWidget*, const fiscal::XmlNfce& xml, bool previa) {
        fiscal::ConfiguracaoDanfce config = danfce;
        config.preview = config.preview || previa;
        mostrar(fiscal::imprimir_danfce(xml.arquivo, config, impressora_, dados_.temp_folder()));
    };
    ctx.imprimir_evento = [this, danfce](QWidget*, const QByteArray& procEvento) {
        mostrar(fiscal::imprimir_evento_cancelamento(procEvento, danfce, impressora_, dados_.temp_folder()));
    };
    ctx.email_destinatario = [this](QWidget* janela, const fiscal::LinhaNfce& linha) {
        enviar_email_nfce(janela, linha.numero,
                          dados_.shared()
                              .scalar(QStringLiteral("select destinatario_codigo from nfce where numero=?"), {linha.numero})
                              .toInt());
    };
    ctx.email_contabilidade = [this](QWidget* janela, const QStringList& anexos, const QString& assunto) {
        fiscal::EnvioEmail envio;
        envio.modo = fiscal::ModoEmail::Livre;
        envio.assunto = assunto;
        envio.anexos = anexos;
        envio.painel = QStringLiteral("XML DE NFCe p/CONTABILIDADE");
        abrir_envio_email(janela, {dados_, alerts_, clock_}, envio);
    };
    fiscal::Tfrmgerenciadornfce janela(std::move(ctx), parent);
    janela.exec();
}

} // namespace kv::app
