// kv-nfce: support command for the NFC-e of a shop.
//   validate FILE   schema, signature and QR code of an NFC-e
//   status          service status of the shop's state and environment
//   consult KEY     the document's situation at the tax authority
//   example         a representative NFC-e of the shop, signed
// Secrets (the PFX password, the CSC) are read from the shop, from the
// environment or from a file, never from the arguments (every user of the
// computer sees those in the process list), and are never printed.

#include "tools/kv-nfce/exemplo.h"
#include "tools/kv-nfce/loja.h"
#include "tools/kv-nfce/validacao_nfce.h"

#include "fiscal/nfe/nfce_signing.h"
#include "fiscal/nfe/nfe_error.h"
#include "fiscal/nfe/schema_location.h"
#include "fiscal/pki/test_pki.h"
#include "fiscal/sefaz/cliente_sefaz.h"
#include "fiscal/sefaz/configuracao_nfce.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>
#include <QTextStream>

#include <cstdio>

#include <sys/stat.h>

namespace {

using namespace kv;
using namespace kv::fiscal;

// Exit codes: kFalha (1) for a failed check, an answer that is not Autorizada, or any other
// runtime error; kUso (2) for usage errors, which also cover unreadable input and unwritable
// output because those are thrown as ErroUso; 0 means success.
constexpr int kFalha = 1;
constexpr int kUso = 2;

// One stream per process, created on first call and shared by every command; results go to
// standard output and diagnostics or help go to standard error, so results can be piped on their
// own.
QTextStream& saida()
{
    static QTextStream s(stdout);
    return s;
}

QTextStream& erro()
{
    static QTextStream s(stderr);
    return s;
}

// main catches this before std::exception, prints it without the "Erro: " prefix and exits with
// kUso; every other exception exits with kFalha.
class ErroUso : public std::runtime_error {
public:
    explicit ErroUso(const QString& m) : std::runtime_error(m.toStdString()) {}
};

// Reads the whole file at once; failing to open it becomes a usage error carrying Qt's reason.
// Used for the document, the CA bundle and the CSC file.
QByteArray ler_arquivo(const QString& nome)
{
    QFile f(nome);
    if (!f.open(QIODevice::ReadOnly))
        throw ErroUso(QStringLiteral("Não foi possível ler %1: %2").arg(nome, f.errorString()));
    return f.readAll();
}

// --schemas takes precedence; otherwise the folder is derived from the terminal folder, which is
// empty when validate runs without --dir.
QString pasta_schemas(const QCommandLineParser& p, const QString& pasta_terminal)
{
    if (p.isSet(QStringLiteral("schemas")))
        return p.value(QStringLiteral("schemas"));
    return kv::fiscal::terminal_schema_dir(pasta_terminal);
}

// Every command that needs the shop goes through here, so --dir is mandatory for them. --pfx
// switches to a file certificate (type 1), and its password comes only from KV_PFX_SENHA; if that
// variable is unset, the password is empty.
nfce::Loja loja(const QCommandLineParser& p)
{
    if (!p.isSet(QStringLiteral("dir")))
        throw ErroUso(QStringLiteral("Informe a pasta do terminal com --dir"));
    nfce::Loja l = nfce::ler_loja(p.value(QStringLiteral("dir")));
    if (p.isSet(QStringLiteral("pfx"))) {
        l.path.tipo_certificado = 1;
        l.path.Pasta_arquivo_PFX = p.value(QStringLiteral("pfx"));
        l.path.Senha_Certificado_PFX = qEnvironmentVariable("KV_PFX_SENHA");
    }
    return l;
}

// status and consult both build their client here, so both read the shop's configuration and
// certificate from --dir.
ClienteSefaz cliente(const QCommandLineParser& p)
{
    const nfce::Loja l = loja(p);
    const ConfiguracaoFiscal c =
        configurar_componente_nfce(l.pasta_terminal, pasta_schemas(p, l.pasta_terminal), l.confignf, l.path, l.sistema);
    return ClienteSefaz(c.sefaz, c.certificado);
}

int mostrar(const TRetorno_NFe_Sefaz& r)
{
    // Nothing came back: the cause (no route, a server the system does not
    // trust, a time-out) is the answer, not the sale's generic text.
    if (r.cStat == kSemResposta && !r.mensagem.isEmpty()) {
        saida() << "Sem resposta da SEFAZ: " << r.mensagem.join(QStringLiteral("; ")) << '\n';
        return kFalha;
    }
    // The status code and reason go to stdout; any extra messages go to stderr, so a script can
    // parse the first line.
    saida() << r.cStat << " - " << r.xMotivo << '\n';
    if (!r.nProt.isEmpty())
        saida() << "Protocolo: " << r.nProt << '\n';
    for (const QString& linha : r.mensagem)
        erro() << linha << '\n';
    // Only an Autorizada result counts as success; every other cStat gives kFalha, even when the
    // SEFAZ did answer.
    return r.retorno == Retorno::Autorizada ? 0 : kFalha;
}

int validar(const QCommandLineParser& p, const QStringList& args)
{
    // args still holds the command name, so a size of 2 means exactly one file.
    if (args.size() != 2)
        throw ErroUso(QStringLiteral("Uso: kv-nfce validate ARQUIVO [--csc-id ID --csc-file ARQUIVO | --dir TERMINAL] [--ca PEM]"));
    // --csc is registered only so it can be refused here, instead of Qt rejecting it as an unknown
    // option.
    if (p.isSet(QStringLiteral("csc")))
        throw ErroUso(QStringLiteral("O CSC não vai na linha de comando, que todos os usuários do computador veem: "
                                     "use --csc-file ARQUIVO ou a variável KV_NFCE_CSC."));
    // The CSC is resolved in this order. First, --csc-id together with KV_NFCE_CSC. Next,
    // --csc-file replaces the token, trimmed so that a trailing newline does not break the hash.
    // Last, if the token is still empty and --dir is given, both id and token come from the shop,
    // overriding --csc-id.
    Csc csc{p.value(QStringLiteral("csc-id")), qEnvironmentVariable("KV_NFCE_CSC")};
    if (p.isSet(QStringLiteral("csc-file")))
        csc.token = QString::fromUtf8(ler_arquivo(p.value(QStringLiteral("csc-file")))).trimmed();
    QString pasta_terminal;
    if (csc.token.isEmpty() && p.isSet(QStringLiteral("dir"))) {
        const nfce::Loja l = loja(p);
        csc = Csc{l.confignf.NFCE_id_token, l.confignf.NFCE_token};
        pasta_terminal = l.pasta_terminal;
    }
    // Without --ca, the system CA bundle path is read; if that file is missing, the result is a
    // usage error rather than a failed check.
    const QString ca = p.isSet(QStringLiteral("ca")) ? p.value(QStringLiteral("ca"))
                                                     : QStringLiteral("/etc/ssl/certs/ca-certificates.crt");
    // Every check is printed even after a failure; any single failure turns the exit code into
    // kFalha.
    int resultado = 0;
    for (const nfce::Verificacao& v : nfce::validar_nfce(ler_arquivo(args.at(1)), pasta_schemas(p, pasta_terminal), ler_arquivo(ca), csc)) {
        saida() << v.item << ": " << (v.ok ? "OK" : "FALHA");
        if (!v.detalhe.isEmpty())
            saida() << " - " << v.detalhe;
        saida() << '\n';
        if (!v.ok)
            resultado = kFalha;
    }
    return resultado;
}

int exemplo(const QCommandLineParser& p)
{
    if (!p.isSet(QStringLiteral("out")))
        throw ErroUso(QStringLiteral("Informe o arquivo de saída com --out"));
    const nfce::Loja l = loja(p);
    QDateTime agora = QDateTime::currentDateTime();
    // Setting the clock's own offset turns local time into a fixed UTC offset, so the emission
    // time is written with an explicit offset instead of a time-zone rule.
    agora.setOffsetFromUtc(agora.offsetFromUtc());
    // --numero defaults to "1", and a non-numeric value becomes 0 through toInt; an absent --cmun
    // is passed as an empty string.
    const NFe doc = nfce::nfce_exemplo(l, p.value(QStringLiteral("cmun")), p.value(QStringLiteral("numero")).toInt(), agora);

    ShopCertificate certificado;
    // The shop's PFX is used only when a certificate type is set and the file exists; otherwise
    // the example is signed with a test certificate.
    if (l.path.tipo_certificado != 0 && QFile::exists(l.path.Pasta_arquivo_PFX)) {
        certificado = load_pfx_file(l.path.Pasta_arquivo_PFX, l.path.Senha_Certificado_PFX);
    } else {
        // A shop without its certificate yet: a throw-away one keeps the example signed.
        const TestPki pki(QStringLiteral("Voridu Exemplo CA"));
        // The shop name is cut to 40 characters for the subject. The password "x" only carries the
        // PFX through memory, so it is used once to build it and once to open it.
        certificado = load_pfx(pki.pfx(pki.issue_shop(doc.emitente.xNome.left(40), doc.emitente.CNPJ), QStringLiteral("x")),
                              QStringLiteral("x"));
        // The test authority is written beside the output as OUT-ca.pem, so that "validate --ca"
        // can check the example's signature; failing to write it is reported but not fatal.
        const QString ca = p.value(QStringLiteral("out")) + QStringLiteral("-ca.pem");
        QSaveFile arquivo_ca(ca);
        if (arquivo_ca.open(QIODevice::WriteOnly) && arquivo_ca.write(pki.ca().cert_pem()) > 0 && arquivo_ca.commit())
            erro() << "Sem certificado da loja: assinada com um certificado de teste (autoridade em " << ca << ").\n";
        else
            erro() << "Sem certificado da loja: assinada com um certificado de teste.\n";
    }
    // The QR code is signed with the shop's configured CSC, even when the certificate is a test
    // one.
    const SignedNfce assinada = sign_nfce(doc, certificado, Csc{l.confignf.NFCE_id_token, l.confignf.NFCE_token});
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves an earlier file intact; a short write also counts as a failure.
    QSaveFile f(p.value(QStringLiteral("out")));
    if (!f.open(QIODevice::WriteOnly) || f.write(assinada.xml) != assinada.xml.size() || !f.commit())
        throw ErroUso(QStringLiteral("Não foi possível gravar %1: %2").arg(f.fileName(), f.errorString()));
    saida() << "NFC-e " << assinada.chave << " gravada em " << f.fileName() << '\n';
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    ::umask(S_IRWXG | S_IRWXO);  // the documents it writes carry customers' data
    // The umask above strips all group and other permission bits, so a file created with 0666 ends
    // up as 0600.
    QCoreApplication app(argc, argv);
    QCommandLineParser p;
    p.setApplicationDescription(QStringLiteral("NFC-e: validate ARQUIVO | status | consult CHAVE | example"));
    p.addHelpOption();
    p.addPositionalArgument(QStringLiteral("comando"), QStringLiteral("validate, status, consult ou example"));
    // Only to refuse it with a clear message: a CSC given as an argument.
    QCommandLineOption cscNaLinha(QStringLiteral("csc"), QString(), QStringLiteral("csc"));
    // Hidden from help, so the output never suggests passing the CSC on the command line.
    cscNaLinha.setFlags(QCommandLineOption::HiddenFromHelp);
    p.addOption(cscNaLinha);
    p.addOptions({
        {QStringLiteral("dir"), QStringLiteral("Pasta do terminal (ou a pasta do demo que a contém)."), QStringLiteral("pasta")},
        {QStringLiteral("out"), QStringLiteral("Arquivo XML a gravar (example)."), QStringLiteral("arquivo")},
        {QStringLiteral("csc-id"), QStringLiteral("Identificador do CSC."), QStringLiteral("id")},
        {QStringLiteral("csc-file"), QStringLiteral("Arquivo com o CSC da loja (ou a variável KV_NFCE_CSC)."), QStringLiteral("arquivo")},
        {QStringLiteral("ca"), QStringLiteral("Autoridades confiáveis para a assinatura (PEM)."), QStringLiteral("arquivo")},
        {QStringLiteral("schemas"), QStringLiteral("Pasta dos schemas da NF-e."), QStringLiteral("pasta")},
        {QStringLiteral("pfx"), QStringLiteral("Certificado da loja; a senha vem da variável KV_PFX_SENHA."), QStringLiteral("arquivo")},
        {QStringLiteral("cmun"), QStringLiteral("Código IBGE do município da loja (example)."), QStringLiteral("codigo")},
        {QStringLiteral("numero"), QStringLiteral("Número da NFC-e de exemplo."), QStringLiteral("n"), QStringLiteral("1")},
    });
    // process() exits by itself on --help or on an unknown option.
    p.process(app);
    const QStringList args = p.positionalArguments();
    // value(0) is empty when no command is given, which falls through to the help text.
    const QString comando = args.value(0);
    try {
        // validate checks its own argument count; status and example take no arguments, and
        // consult takes exactly one key. Any other combination prints help to stderr and exits
        // with kUso.
        if (comando == QLatin1String("validate"))
            return validar(p, args);
        if (comando == QLatin1String("status") && args.size() == 1)
            return mostrar(cliente(p).status_servico().retorno);
        if (comando == QLatin1String("consult") && args.size() == 2)
            return mostrar(cliente(p).consultar_protocolo(args.at(1)).retorno);
        if (comando == QLatin1String("example") && args.size() == 1)
            return exemplo(p);
        erro() << p.helpText();
        return kUso;
    } catch (const ErroUso& e) {
        erro() << e.what() << '\n';
        return kUso;
    } catch (const std::exception& e) {
        erro() << "Erro: " << e.what() << '\n';
        return kFalha;
    }
}
