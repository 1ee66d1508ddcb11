#pragma once
// The lookups of the running terminal: the lookup service's exchanges run
// while the wait window keeps the screens painting, the SEFAZ and captcha
// consultations open their windows, and every address found joins the
// run's address list. The settings are read at each lookup, so that a
// change counts at once.

#include "data/connection.h"
#include "platform/alerts.h"
#include "platform/clock.h"
#include "remote/consulta_contribuinte.h"
#include "remote/consultas_cadastro.h"
#include "remote/lista_enderecos.h"

#include <optional>

class QWidget;

namespace kv::remote {

class ConsultasCadastroReais final : public ConsultasCadastro {
public:
    // Everything must outlive the object.
    ConsultasCadastroReais(data::Connection& local, const platform::Clock& relogio, platform::Alerts& alerts,
                           ConsultaContribuinte contribuinte);

    // The window the lookup windows open over.
    void vincular(QWidget* janela) { janela_ = janela; }

    void consultar_empresa_servico(const QString& cnpj, TCadastro_cliente& cadastro) override;
    void consultar_cep_servico(const QString& cep, const QString& uf, TEndereco& endereco) override;
    void consultar_cnpj_sefaz(const QString& cnpj, const QString& uf, TCadastro_cliente& cadastro) override;
    void consultar_cnpj_receita(const QString& cnpj, TCadastro_cliente& cadastro) override;

    // The address list over `parent`: a typed CEP is looked up first and the
    // list opens on it; without one the list shows what was found before.
    // The row chosen; nothing when the operator cancelled or nothing was
    // found (the operator is told).
    std::optional<LinhaEndereco> escolher_endereco(QWidget* parent, const QString& cep, const QString& uf);

    const ListaEnderecos& enderecos() const { return enderecos_; }

private:
    data::Connection& local_;
    const platform::Clock& relogio_;
    platform::Alerts& alerts_;
    ConsultaContribuinte contribuinte_;
    ListaEnderecos enderecos_;
    QWidget* janela_ = nullptr;
};

} // namespace kv::remote
