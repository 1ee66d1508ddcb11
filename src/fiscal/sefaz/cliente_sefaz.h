#pragma once

#include "fiscal/nfe/nfe_document.h"
#include "fiscal/pki/certificate.h"
#include "fiscal/sefaz/pedidos_sefaz.h"
#include "fiscal/sefaz/retorno_sefaz.h"
#include "fiscal/sefaz/servicos.h"
#include "fiscal/sefaz/transporte_https.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

struct _xmlNode;

namespace kv::fiscal {

class SchemaValidator;
class XmlLido;

struct ConfiguracaoSefaz {
    QString uf;                        // the shop's state
    TipoAmbiente ambiente = TipoAmbiente::Homologacao;
    QString urlBase;                   // empty: the published addresses
    QString pasta_schemas;
    OpcoesTransporte transporte;
    int retentativas = 3;              // extra attempts of an authorisation
    int intervaloTentativasMs = 1000;  // pause between them
};

struct ResultadoSefaz {
    TRetorno_NFe_Sefaz retorno;
    QByteArray resposta;    // the authority's answer (retEnviNFe, retConsSitNFe...)
    QByteArray processado;  // nfeProc, procEventoNFe or procInutNFe, when the answer completes one
};

struct Contribuinte {
    QString IE, CNPJ, CPF, UF, cSit, xNome, xFant;
    QString xLgr, nro, xCpl, xBairro, xMun, CEP;
};

struct ResultadoCadastro {
    TRetorno_NFe_Sefaz retorno;
    std::vector<Contribuinte> contribuintes;
};

// The voiding statuses that mean the numbers are void already, or were used.
bool numero_ja_inutilizado(int cStat);  // 206, 256, 563
bool numero_ja_utilizado(int cStat);    // 241

// The state's web services over SOAP 1.2. Every request is checked against
// its schema before it leaves (retorno 3 with the schema's messages when it
// fails); events and voiding requests are signed with the shop's certificate
// (retorno 2 when that fails). No answer, a dropped line or a time-out gives
// retorno 6 with cStat 9999; an answer that is not what the service returns
// is reported the same way, never as success.
class ClienteSefaz {
public:
    ClienteSefaz(ConfiguracaoSefaz config, ShopCertificate certificado);
    ~ClienteSefaz();

    // Status of the service: retorno 0 when in operation (107), 6 when out (108, 109).
    ResultadoSefaz status_servico() const;

    // One synchronous attempt for a signed NFC-e. `retorno` as for the sale:
    // 0 authorised (cStat 100 also for 150), 4 rejected, 5 denied, 6 not sent.
    // A duplicate (204) is consulted: when the authority holds the document
    // authorised, that protocol is the result.
    ResultadoSefaz autorizar(const QByteArray& nfeAssinada, qint64 idLote) const;

    // autorizar() repeated while the outcome is 6, at most `retentativas` + 1
    // times; antes_de_cada_tentativa runs before each (to record the document)
    // and depois_de_cada_tentativa after each with its own outcome (to log it).
    ResultadoSefaz transmitir(const QByteArray& nfeAssinada, qint64 idLote,
                              const std::function<void()>& antes_de_cada_tentativa = {},
                              const std::function<void(const ResultadoSefaz&)>& depois_de_cada_tentativa = {}) const;

    // retorno 0 when the authority knows the document, authorised (100, 150)
    // or cancelled (101, 151, 155); 4 otherwise (217: not found). With the
    // sent document, an authorised answer also yields its nfeProc.
    ResultadoSefaz consultar_protocolo(const QString& chave, const QByteArray& nfeAssinada = {}) const;

    // Event 110111; retorno 0 when registered (135, 136, 151, 155).
    ResultadoSefaz cancelar(const Cancelamento& cancelamento, qint64 idLote) const;

    // retorno 0 when voided (102); see numero_ja_inutilizado for the rest.
    ResultadoSefaz inutilizar(const Inutilizacao& inutilizacao) const;

    // Taxpayers of `uf` with the CNPJ; retorno 0 when found (111, 112).
    ResultadoCadastro consultar_cadastro(const QString& uf, const QString& cnpj) const;

private:
    // Reads a well-formed answer of the expected kind into the result.
    using Leitor = std::function<void(const XmlLido& resposta, ResultadoSefaz& resultado)>;

    // Checks the message against its schema, sends it and hands the answer
    // to `ler`; every way the exchange can fail ends in the result instead.
    ResultadoSefaz trocar(ServicoSefaz servico, const QString& uf, const QByteArray& mensagem, const char* schema,
                          const char* raizEsperada, const Leitor& ler) const;
    QStringList validar_processado(const QByteArray& xml, const char* schema) const;
    QByteArray nfe_proc_autorizada(const QByteArray& nfeAssinada, const _xmlNode* protNFe) const;

    ConfiguracaoSefaz config_;
    ShopCertificate certificado_;
    TransporteHttps transporte_;
    std::unique_ptr<SchemaValidator> validador_;
};

}  // namespace kv::fiscal
