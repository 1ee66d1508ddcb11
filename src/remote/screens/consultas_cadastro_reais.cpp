/*
 * Carries out the registry lookups for the running terminal. The service and captcha lookups build
 * their objects from ler_configuracao_consultas on each call. Service exchanges run inside
 * esperar_consulta on a copy of the caller's record, and the copy is written back only after the
 * wait returns. The SEFAZ and captcha lookups hand over to their windows. janela_ is the parent of
 * every window opened, and enderecos_ collects the result of each address lookup.
 */
#include "remote/screens/consultas_cadastro_reais.h"

#include "remote/consulta_cnpj_captcha.h"
#include "remote/screens/espera_consulta.h"
#include "remote/screens/frmbuscacep.h"
#include "remote/screens/frmbuscacnpjsefaz.h"
#include "remote/screens/frmconsultacnpjcaptcha.h"
#include "remote/servico_consultas.h"

namespace kv::remote {

ConsultasCadastroReais::ConsultasCadastroReais(data::Connection& local, const platform::Clock& relogio,
                                               platform::Alerts& alerts, ConsultaContribuinte contribuinte)
    : local_(local), relogio_(relogio), alerts_(alerts), contribuinte_(std::move(contribuinte))
{
}

void ConsultasCadastroReais::consultar_empresa_servico(const QString& cnpj, TCadastro_cliente& cadastro)
{
    const ServicoConsultas servico(ler_configuracao_consultas(local_), relogio_);
    // The worker writes only this copy; if the wait rethrows, the assignment below is skipped and
    // the caller's record stays as it was.
    TCadastro_cliente achado = cadastro;
    esperar_consulta(janela_, QStringLiteral("Consultando o CNPJ..."),
                     [&] { servico.consultar_empresa_servico(cnpj, achado); });
    cadastro = achado;
}

void ConsultasCadastroReais::consultar_cep_servico(const QString& cep, const QString& uf, TEndereco& endereco)
{
    const ServicoConsultas servico(ler_configuracao_consultas(local_), relogio_);
    TEndereco achado = endereco;
    esperar_consulta(janela_, QStringLiteral("Consultando o CEP..."), [&] { servico.consultar_cep_servico(cep, uf, achado); });
    endereco = achado;
    // incluir ignores an address that is not definido, so a failed lookup adds no row.
    enderecos_.incluir(endereco);
}

void ConsultasCadastroReais::consultar_cnpj_sefaz(const QString& cnpj, const QString& uf, TCadastro_cliente& cadastro)
{
    Tfrmbuscacnpjsefaz::consultar_cnpj_sefaz(janela_, alerts_, contribuinte_, cnpj, uf, cadastro);
}

void ConsultasCadastroReais::consultar_cnpj_receita(const QString& cnpj, TCadastro_cliente& cadastro)
{
    const ConsultaCnpjCaptcha consulta(ler_configuracao_consultas(local_));
    Tfrmconsultacnpjcaptcha::consultar_cnpj_receita(janela_, alerts_, consulta, cnpj, cadastro);
}

std::optional<LinhaEndereco> ConsultasCadastroReais::escolher_endereco(QWidget* parent, const QString& cep,
                                                                       const QString& uf)
{
    int atual = 0;
    if (!cep.trimmed().isEmpty()) {
        // janela_ is swapped so the wait window opens over parent, then restored for later
        // lookups.
        QWidget* antes = janela_;
        janela_ = parent;
        TEndereco endereco;
        consultar_cep_servico(cep, uf, endereco);
        janela_ = antes;
        if (!endereco.definido) {
            alerts_.beep();
            alerts_.message(QStringLiteral("Endereço não encontrado para o CEP ") + cep.trimmed() + QStringLiteral(" !"));
            return std::nullopt;
        }
        // The lookup above already stored this CEP, so incluir finds that row and returns its
        // index (3 when it is the fourth row), and the list opens on it.
        atual = enderecos_.incluir(endereco);
    } else if (enderecos_.linhas().empty()) {
        alerts_.beep();
        alerts_.message(QStringLiteral("Digite o CEP para consultar o endereço !"));
        return std::nullopt;
    }
    std::optional<LinhaEndereco> escolhido = Tfrmbuscacep::escolher(parent, enderecos_, atual);
    // A row without a CEP counts as nothing chosen.
    if (escolhido && escolhido->cep.isEmpty())
        return std::nullopt;
    return escolhido;
}

} // namespace kv::remote
