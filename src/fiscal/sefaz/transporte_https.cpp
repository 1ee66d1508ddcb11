#include "fiscal/sefaz/transporte_https.h"

#include <curl/curl.h>
#include <openssl/ssl.h>

#include <memory>
#include <mutex>

namespace kv::fiscal {
namespace {

void iniciar_curl()
{
    static std::once_flag feito;
    std::call_once(feito, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct CorpoLimitado {
    QByteArray corpo;
    qsizetype limite = 0;
    bool excedido = false;
};

// Returning less than was handed over makes libcurl stop the transfer.
size_t acumular(char* dados, size_t tamanho, size_t n, void* destino)
{
    auto* d = static_cast<CorpoLimitado*>(destino);
    const auto bytes = static_cast<qsizetype>(tamanho * n);
    if (d->corpo.size() + bytes > d->limite) {
        d->excedido = true;
        return 0;
    }
    d->corpo.append(dados, bytes);
    return tamanho * n;
}

// Hands the in-memory key and certificate to the TLS context: the key never
// reaches the disk.
CURLcode instalar_certificado(CURL*, void* contexto, void* dados)
{
    auto* ctx = static_cast<SSL_CTX*>(contexto);
    const auto* c = static_cast<const ShopCertificate*>(dados);
    if (SSL_CTX_use_certificate(ctx, c->cert.get()) != 1
        || SSL_CTX_use_PrivateKey(ctx, c->key.get()) != 1 || SSL_CTX_check_private_key(ctx) != 1)
        return CURLE_SSL_CERTPROBLEM;
    for (const X509Ptr& intermediario : c->chain)
        if (SSL_CTX_add1_chain_cert(ctx, intermediario.get()) != 1)
            return CURLE_SSL_CERTPROBLEM;
    return CURLE_OK;
}

QString descrever_falha(CURLcode codigo, const char* detalhe)
{
    QString motivo;
    switch (codigo) {
    case CURLE_OPERATION_TIMEDOUT: motivo = QStringLiteral("Tempo de espera esgotado"); break;
    case CURLE_COULDNT_CONNECT:
    case CURLE_COULDNT_RESOLVE_HOST: motivo = QStringLiteral("Sem conexão com o servidor"); break;
    // The authorities' servers present ICP-Brasil certificates, which the
    // usual system stores lack: say what to do, not just that it failed.
    case CURLE_PEER_FAILED_VERIFICATION:
        motivo = QStringLiteral("Certificado do servidor não confiável: instale a cadeia ICP-Brasil no sistema "
                                "ou informe o arquivo em ArquivoCA (confnf.xml)");
        break;
    case CURLE_SSL_CACERT_BADFILE:
        motivo = QStringLiteral("Arquivo de autoridades confiáveis ilegível (ArquivoCA em confnf.xml)");
        break;
    case CURLE_GOT_NOTHING:
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
    case CURLE_PARTIAL_FILE: motivo = QStringLiteral("Conexão interrompida"); break;
    case CURLE_SSL_CERTPROBLEM: motivo = QStringLiteral("Certificado digital do emitente inutilizável"); break;
    default: motivo = QStringLiteral("Falha na comunicação"); break;
    }
    const QString texto = detalhe && *detalhe ? QString::fromUtf8(detalhe) : QString::fromUtf8(curl_easy_strerror(codigo));
    return motivo + QStringLiteral(" (") + texto + QLatin1Char(')');
}

}  // namespace

TransporteHttps::TransporteHttps(OpcoesTransporte opcoes, ShopCertificate certificado)
    : opcoes_(std::move(opcoes)), certificado_(std::move(certificado))
{
    iniciar_curl();
}

RespostaHttp TransporteHttps::enviar(const QString& url, const QByteArray& contentType, const QByteArray& corpo) const
{
    RespostaHttp resposta;
    if (!url.startsWith(QLatin1String("https://"), Qt::CaseInsensitive)) {
        resposta.erro = QStringLiteral("Endereço do serviço não é HTTPS: ") + url;
        return resposta;
    }
    if (!certificado_.key || !certificado_.cert) {
        resposta.erro = QStringLiteral("Certificado digital do emitente não carregado");
        return resposta;
    }
    std::unique_ptr<CURL, void (*)(CURL*)> curl(curl_easy_init(), curl_easy_cleanup);
    std::unique_ptr<curl_slist, void (*)(curl_slist*)> cabecalhos(nullptr, curl_slist_free_all);
    cabecalhos.reset(curl_slist_append(nullptr, ("Content-Type: " + contentType).constData()));
    const QByteArray urlUtf8 = url.toUtf8();
    const QByteArray ca = opcoes_.arquivo_ca.toLocal8Bit();
    char detalhe[CURL_ERROR_SIZE] = {};
    CorpoLimitado recebido;
    recebido.limite = opcoes_.limiteRespostaBytes;

    CURL* h = curl.get();
    curl_easy_setopt(h, CURLOPT_URL, urlUtf8.constData());
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_POST, 1L);
    curl_easy_setopt(h, CURLOPT_POSTFIELDS, corpo.constData());
    curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE, static_cast<long>(corpo.size()));
    curl_easy_setopt(h, CURLOPT_HTTPHEADER, cabecalhos.get());
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(opcoes_.timeoutConexaoMs));
    curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, static_cast<long>(opcoes_.timeoutTotalMs));
    curl_easy_setopt(h, CURLOPT_SSLVERSION, CURL_SSLVERSION_TLSv1_2);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!ca.isEmpty())
        curl_easy_setopt(h, CURLOPT_CAINFO, ca.constData());
    curl_easy_setopt(h, CURLOPT_SSL_CTX_FUNCTION, instalar_certificado);
    curl_easy_setopt(h, CURLOPT_SSL_CTX_DATA, &certificado_);
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, acumular);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &recebido);
    curl_easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(recebido.limite));
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, detalhe);

    const CURLcode codigo = curl_easy_perform(h);
    if (recebido.excedido || codigo == CURLE_FILESIZE_EXCEEDED) {
        resposta.erro = QStringLiteral("Resposta maior que o limite de %1 bytes").arg(recebido.limite);
        return resposta;
    }
    if (codigo != CURLE_OK) {
        resposta.erro = descrever_falha(codigo, detalhe);
        return resposta;
    }
    resposta.corpo = std::move(recebido.corpo);
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &resposta.status);
    resposta.entregue = true;
    return resposta;
}

}  // namespace kv::fiscal
