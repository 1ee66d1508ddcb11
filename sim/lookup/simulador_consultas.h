#pragma once
// The lookup service, on 127.0.0.1:
// - company port: POST of a form-encoded one-line request
//   "<dez><req><chave>token</chave><tpreq>PART</tpreq><cnpj>…</cnpj></req></dez>",
//   answered "<dez><resp><status>OK</status>…</resp></dez>" in code page 1252;
//   the token must carry the agreed constant;
// - address port: GET "/cep?" + a URL-encoded JSON object
//   {"cep":…,"uf":"<uf>SP</uf>" or "","chave":Base64 of the key}, answered
//   by a flat JSON object; POST "/upload" of {"chave":…,"dados":Base64 of an
//   XML}, answered 200; GET "/captcha" (a session and a PNG) and GET
//   "/cnpj?" + {"cnpj","captcha","sessao","chave"} (the registration).
// Every request is recorded; the answers can be scripted to fail.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace kv::sim {

struct EmpresaConsultada {
    QString cnpj;  // digits
    QString codigo, xNome, xFant, xLgr, nro, xCpl, xBairro, xMun, UF, CEP, fone, IE;
    // What the captcha consultation adds.
    QString tipo, porte, abertura, situacao, cnae, email;
    QStringList cnaes_secundarios;
};

struct EnderecoConsultado {
    QString cep;  // digits
    QString xLgr, xCpl, xBairro, xMun, UF, latitude, longitude;
};

struct ConfiguracaoSimuladorConsultas {
    int porta_empresa = 0;  // 0: any free port
    int porta_enderecos = 0;
    QString chave;       // the 24-digit access key
    QString constante;   // the token's five letters
    std::vector<EmpresaConsultada> empresas;
    std::vector<EnderecoConsultado> enderecos;
    QString pasta_uploads;  // where uploaded documents are written; empty: kept in memory only
};

class SimuladorConsultas {
public:
    enum class Roteiro {
        Normal,
        Vazio,  // 200 with no body
        Erro,   // the company port answers status "ERRO"; the others HTTP 500
    };

    explicit SimuladorConsultas(ConfiguracaoSimuladorConsultas config);
    ~SimuladorConsultas();

    void iniciar();
    void parar();
    int porta_empresa() const;
    int porta_enderecos() const;

    void roteirizar(Roteiro roteiro);

    // The requests as received, decoded: company documents, address JSON.
    QList<QByteArray> pedidos_empresa() const;
    QList<QByteArray> pedidos_endereco() const;
    // The documents uploaded, decoded.
    QList<QByteArray> documentos_recebidos() const;
    // The digits of the captcha last drawn.
    QString ultimo_captcha() const;

private:
    class Servidores;
    QByteArray responder_empresa(const QByteArray& corpo);
    std::pair<int, QByteArray> responder_cep(const QByteArray& pedido);
    std::pair<int, QByteArray> receber_upload(const QByteArray& corpo);
    std::pair<int, QByteArray> novo_captcha();
    std::pair<int, QByteArray> responder_cnpj(const QByteArray& pedido);
    bool token_valido(const QByteArray& token) const;
    // The scripted failure of the JSON endpoints, if one is set; called
    // under the lock.
    std::optional<std::pair<int, QByteArray>> resposta_roteirizada() const;

    ConfiguracaoSimuladorConsultas config_;
    std::unique_ptr<Servidores> servidores_;
    mutable std::mutex mutex_;
    Roteiro roteiro_ = Roteiro::Normal;
    QList<QByteArray> pedidosEmpresa_;
    QList<QByteArray> pedidosEndereco_;
    QList<QByteArray> documentos_;
    std::map<QString, QString> captchas_;  // session -> digits
    QString ultimoCaptcha_;
    unsigned sorteio_ = 1;
};

} // namespace kv::sim
