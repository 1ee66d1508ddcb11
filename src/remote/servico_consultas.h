#pragma once
// The client of the lookup service: company data by CNPJ (a one-line XML
// request, answered like the file service's), an address by CEP and the
// upload of an authorised NFC-e (flat JSON). Every exchange blocks for up to
// its time-out; a failed one leaves the record as it was.

#include "platform/clock.h"
#include "remote/configuracao_consultas.h"
#include "remote/consultas_cadastro.h"

#include <QByteArray>
#include <QString>

namespace kv::remote {

class ServicoConsultas {
public:
    // The address lookup searches further than the others: it is given 40 s.
    static constexpr std::chrono::milliseconds kTempoEndereco{40000};

    ServicoConsultas(ConfiguracaoConsultas config, const platform::Clock& relogio);

    // "zzzhhmmss" of now + the agreed constant + "yyyyddmm" of today, in
    // Base64: a new one for each company lookup.
    QByteArray token_consulta() const;
    // "<dez><req><chave>token</chave><tpreq>PART</tpreq><cnpj>…</cnpj></req></dez>";
    // only the document's digits and letters are sent.
    QByteArray pedido_empresa(const QString& cnpj) const;
    // The address lookup's URL: "/cep?" followed by the compact JSON object
    // {"cep":…,"uf":…,"chave":…}, encoded for a URL. The CEP goes as typed,
    // as a JSON text; a UF that is no federal unit goes as an empty member.
    QByteArray url_cep(const QString& cep, const QString& uf) const;

    // The record is filled only when the service answers "OK"; `ie` is
    // kept in digits when it is a registration of the company's state, as
    // received otherwise; `codigo` 0 when it is not a number.
    void consultar_empresa_servico(const QString& cnpj, TCadastro_cliente& cadastro) const;
    // `definido` true and the address filled when the service answers "OK";
    // `numero` is never filled. An empty CEP asks nothing.
    void consultar_cep_servico(const QString& cep, const QString& uf, TEndereco& endereco) const;

    const ConfiguracaoConsultas& configuracao() const { return config_; }

private:
    ConfiguracaoConsultas config_;
    const platform::Clock& relogio_;
};

// The answer every failed address lookup stands for.
inline const QByteArray kRespostaEnderecoFalha = R"({"status":"FALHA","motivo":"Servidor inativo !"})";

// Posts the file, Base64-encoded with the key in {"chave":…,"dados":…}, to
// `url_base` + "/upload"; true when the service answered 200. False without
// an exchange when the URL, the key or the file is missing.
bool enviar_xml_servico(const QByteArray& url_base, const QByteArray& chave, const QString& arquivo);

} // namespace kv::remote
