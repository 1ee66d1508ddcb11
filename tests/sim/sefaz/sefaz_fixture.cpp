#include "tests/sim/sefaz/sefaz_fixture.h"

#include "fiscal/pki/test_pki.h"
#include "sim/sefaz/schema_set.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <openssl/sha.h>

#include <QTemporaryDir>

#include <atomic>
#include <filesystem>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace kv::sim::test {

namespace {

SefazEnvironment* g_environment = nullptr;
QTemporaryDir* g_folder = nullptr;

void write_file(const std::string& path, const std::string& content)
{
    std::ofstream out(path, std::ios::binary);
    out << content;
}

std::string read_file(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

void write_credentials(const std::string& folder, const std::string& name, const fiscal::IssuedCertificate& issued)
{
    write_file(folder + "/" + name + ".pem", issued.cert_pem().toStdString());
    const std::string keyFile = folder + "/" + name + ".key";
    write_file(keyFile, issued.key_pem().toStdString());
    std::filesystem::permissions(keyFile, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

size_t append_body(char* data, size_t size, size_t count, void* target)
{
    static_cast<std::string*>(target)->append(data, size * count);
    return size * count;
}

std::string padded(long number, int width)
{
    std::string digits = std::to_string(number);
    return std::string(width - static_cast<int>(digits.size()), '0') + digits;
}

// Written here on purpose instead of reusing the simulator's: a shared
// mistake would otherwise go unnoticed.
int check_digit(const std::string& first43)
{
    int sum = 0;
    for (size_t i = 0; i < first43.size(); ++i)
        sum += (first43[first43.size() - 1 - i] - '0') * static_cast<int>(2 + i % 8);
    const int remainder = sum % 11;
    return remainder < 2 ? 0 : 11 - remainder;
}

std::string sha1_upper_hex(const std::string& data)
{
    unsigned char digest[SHA_DIGEST_LENGTH];
    SHA1(reinterpret_cast<const unsigned char*>(data.data()), data.size(), digest);
    char hex[2 * SHA_DIGEST_LENGTH + 1];
    for (int i = 0; i < SHA_DIGEST_LENGTH; ++i)
        std::snprintf(hex + 2 * i, 3, "%02X", digest[i]);
    return hex;
}

std::string upper_hex_of_text(const std::string& text)
{
    std::string hex;
    char pair[3];
    for (unsigned char c : text) {
        std::snprintf(pair, sizeof pair, "%02X", c);
        hex += pair;
    }
    return hex;
}

std::string signature_template(const std::string& id)
{
    return "<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"><SignedInfo>"
           "<CanonicalizationMethod Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\"/>"
           "<SignatureMethod Algorithm=\"http://www.w3.org/2000/09/xmldsig#rsa-sha1\"/>"
           "<Reference URI=\"#" + id + "\"><Transforms>"
           "<Transform Algorithm=\"http://www.w3.org/2000/09/xmldsig#enveloped-signature\"/>"
           "<Transform Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\"/></Transforms>"
           "<DigestMethod Algorithm=\"http://www.w3.org/2000/09/xmldsig#sha1\"/><DigestValue/></Reference>"
           "</SignedInfo><SignatureValue/><KeyInfo><X509Data/></KeyInfo></Signature>";
}

std::string tag(const char* name, const std::string& value)
{
    return std::string("<") + name + ">" + value + "</" + name + ">";
}

}  // namespace

// Key generation is slow on a shared machine, and every test case runs in a
// process of its own: the certificates are made once per build folder and
// reused (a lock keeps parallel test processes from making them twice).
void SefazEnvironment::prepare_pki(const std::string& folder)
{
    std::filesystem::create_directories(folder);
    const int lock = ::open((folder + "/lock").c_str(), O_CREAT | O_RDWR, 0600);
    ::flock(lock, LOCK_EX);
    const std::string marker = folder + "/complete";
    // Certificates last a year; a month-old set is made anew long before.
    const bool fresh = std::filesystem::exists(marker)
        && std::filesystem::last_write_time(marker) > std::filesystem::file_time_type::clock::now() - std::chrono::hours(24 * 30);
    if (!fresh) {
        const fiscal::TestPki pki;
        write_file(folder + "/ca.pem", pki.ca().cert_pem().toStdString());
        write_credentials(folder, "server", pki.issue_server({"127.0.0.1", "localhost"}));
        write_credentials(folder, "shop", pki.issue_shop("LOJA DE TESTE LTDA", kShopCnpj));
        write_credentials(folder, "other", pki.issue_shop("OUTRA LOJA LTDA", kOtherCnpj));
        write_credentials(folder, "expired", pki.issue_shop("LOJA DE TESTE LTDA", kShopCnpj, {-30, 10}));
        const fiscal::TestPki foreignPki(QStringLiteral("Outra Autoridade"));
        write_credentials(folder, "foreign", foreignPki.issue_shop("LOJA DE TESTE LTDA", kShopCnpj));
        write_file(marker, "");
    }
    ::flock(lock, LOCK_UN);
    ::close(lock);
}

void SefazEnvironment::SetUp()
{
    g_environment = this;
    g_folder = new QTemporaryDir;
    m_folder = g_folder->path().toStdString();

    const std::string pki = std::string(KV_BIN_DIR) + "/../test-data/sim_sefaz-pki";
    prepare_pki(pki);
    auto credentials = [&pki](const char* name) { return Credentials{pki + "/" + name + ".pem", pki + "/" + name + ".key"}; };
    m_caFile = pki + "/ca.pem";
    m_server = credentials("server");
    m_shop = credentials("shop");
    m_otherShop = credentials("other");
    m_expiredShop = credentials("expired");
    m_foreignShop = credentials("foreign");

    SefazSimulatorConfig config;
    config.certFile = m_server.certFile;
    config.keyFile = m_server.keyFile;
    config.ca_file = m_caFile;
    config.schemaDir = schemaDir();
    config.csc[kCscId] = kCsc;
    config.cUF = 35;
    TaxpayerRecord shop;
    shop.uf = "SP";
    shop.cnpj = kShopCnpj;
    shop.ie = "111111111111";
    shop.xNome = "LOJA DE TESTE LTDA";
    shop.xLgr = "RUA A";
    shop.nro = "1";
    shop.xMun = "SAO PAULO";
    config.registry.push_back(shop);
    m_sefaz = std::make_unique<SefazSimulator>(config);
    m_sefaz->start();
}

void SefazEnvironment::TearDown()
{
    m_sefaz.reset();
    delete g_folder;
    g_folder = nullptr;
}

SefazEnvironment& SefazEnvironment::instance() { return *g_environment; }

std::string SefazEnvironment::schemaDir() const { return KV_SCHEMA_DIR; }

static const auto* g_registered = ::testing::AddGlobalTestEnvironment(new SefazEnvironment);

long next_number()
{
    static std::atomic<long> number{1000};
    return ++number;
}

int Answer::cStat() const
{
    for (const char* scope : {"infCons", "infInut"})
        if (xmlNode* inner = child_element(root(), scope))
            return std::atoi(child_text(inner, "cStat").c_str());
    return std::atoi(child_text(root(), "cStat").c_str());
}

HttpResult post(const std::string& url, const std::string& body, const Credentials* client,
                std::chrono::milliseconds timeout)
{
    HttpResult result;
    CURL* curl = curl_easy_init();
    curl_slist* headers = curl_slist_append(nullptr, "Content-Type: application/soap+xml; charset=utf-8");
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.c_str());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
    curl_easy_setopt(curl, CURLOPT_CAINFO, SefazEnvironment::instance().ca_file().c_str());
    if (client) {
        curl_easy_setopt(curl, CURLOPT_SSLCERT, client->certFile.c_str());
        curl_easy_setopt(curl, CURLOPT_SSLKEY, client->keyFile.c_str());
    }
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(timeout.count()));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, append_body);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &result.body);
    const auto started = std::chrono::steady_clock::now();
    result.curlCode = curl_easy_perform(curl);
    result.elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &result.status);
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    return result;
}

std::string soap_envelope(SefazService service, const std::string& message)
{
    return std::string("<?xml version=\"1.0\" encoding=\"utf-8\"?>")
        + "<soap12:Envelope xmlns:soap12=\"http://www.w3.org/2003/05/soap-envelope\"><soap12:Body>"
        + "<nfeDadosMsg xmlns=\"http://www.portalfiscal.inf.br/nfe/wsdl/" + serviceName(service) + "\">" + message
        + "</nfeDadosMsg></soap12:Body></soap12:Envelope>";
}

Answer answer_of(const HttpResult& result)
{
    XmlDocPtr envelope = parse_xml(result.body);
    xmlNode* resultMsg = find_element(envelope ? xmlDocGetRootElement(envelope.get()) : nullptr, "nfeResultMsg");
    xmlNode* message = first_element(resultMsg);
    return Answer{message ? extract_document(message) : nullptr};
}

Answer call(SefazService service, const std::string& message)
{
    SefazEnvironment& environment = SefazEnvironment::instance();
    const HttpResult result =
        post(environment.sefaz().url(service), soap_envelope(service, message), &environment.shop());
    EXPECT_EQ(result.curlCode, CURLE_OK);
    EXPECT_EQ(result.status, 200) << result.body;
    Answer answer = answer_of(result);
    EXPECT_TRUE(answer.doc) << result.body;
    return answer;
}

std::string schema_errors(const Answer& answer, const std::string& schemaFile)
{
    static SchemaSet schemas(KV_SCHEMA_DIR);
    if (!answer.doc)
        return "no answer";
    return schemas.validate(answer.doc.get(), schemaFile).value_or("");
}

std::string sign_with_xmlsec(const std::string& xml, const char* idElement, const Credentials& signer)
{
    static std::atomic<int> counter{0};
    const std::string base = g_folder->path().toStdString() + "/sign" + std::to_string(++counter);
    write_file(base + ".xml", xml);
    const std::string command = "xmlsec1 --sign --privkey-pem '" + signer.keyFile + "','" + signer.certFile
        + "' --id-attr:Id " + idElement + " --output '" + base + ".signed' '" + base + ".xml' 2>'" + base + ".err'";
    if (std::system(command.c_str()) != 0)
        ADD_FAILURE() << "xmlsec1 could not sign: " << read_file(base + ".err");
    std::string signedXml = read_file(base + ".signed");
    if (signedXml.rfind("<?xml", 0) == 0)
        signedXml = signedXml.substr(signedXml.find("?>") + 2);
    while (!signedXml.empty() && (signedXml.front() == '\n' || signedXml.back() == '\n'))
        signedXml = signedXml.front() == '\n' ? signedXml.substr(1) : signedXml.substr(0, signedXml.size() - 1);
    return signedXml;
}

bool verified_by_xmlsec(const std::string& xml, const char* idElement, const std::string& ca_file)
{
    const std::string file = g_folder->path().toStdString() + "/answer.xml";
    write_file(file, xml);
    const std::string command = "xmlsec1 --verify --trusted-pem '" + ca_file + "' --id-attr:Id " + idElement + " '" + file
        + "' >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}

std::string format_date_time(std::chrono::system_clock::time_point when)
{
    const std::time_t local = std::chrono::system_clock::to_time_t(when) - 3 * 3600;
    std::tm parts{};
    gmtime_r(&local, &parts);
    char text[40];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S-03:00", &parts);
    return text;
}

SignedDocument build_nfce(const NfceOptions& options, const Credentials& signer)
{
    const long nNF = options.nNF ? options.nNF : next_number();
    const std::string dhEmi = format_date_time(options.emitted);
    const std::string first43 = "35" + dhEmi.substr(2, 2) + dhEmi.substr(5, 2) + options.cnpj + "65" + "001"
        + padded(nNF, 9) + std::to_string(options.tpEmis) + options.cNF;
    const int digit = (check_digit(first43) + (options.wrongCheckDigit ? 1 : 0)) % 10;
    const std::string chave = first43 + std::to_string(digit);
    const std::string id = options.idDiffersFromFields ? first43.substr(0, 42) + std::to_string((first43[42] - '0' + 1) % 10)
            + std::to_string(check_digit(first43.substr(0, 42) + std::to_string((first43[42] - '0' + 1) % 10)))
                                                    : chave;

    std::string ide = tag("cUF", "35") + tag("cNF", options.cNF) + tag("natOp", "VENDA") + tag("mod", "65")
        + tag("serie", "1") + tag("nNF", std::to_string(nNF)) + tag("dhEmi", dhEmi) + tag("tpNF", "1")
        + tag("idDest", "1") + tag("cMunFG", "3550308") + tag("tpImp", "4") + tag("tpEmis", std::to_string(options.tpEmis))
        + tag("cDV", std::to_string(digit)) + tag("tpAmb", "2") + tag("finNFe", "1") + tag("indFinal", "1")
        + tag("indPres", "1") + tag("indIntermed", "0") + tag("procEmi", "0") + tag("verProc", "TESTE 1.0");
    if (options.tpEmis == 9)
        ide += tag("dhCont", dhEmi) + tag("xJust", "FALHA NA COMUNICACAO COM A SEFAZ");
    std::string dest;
    if (!options.destCpf.empty())
        dest = "<dest>" + tag("CPF", options.destCpf) + tag("indIEDest", "9") + "</dest>";
    const std::string infNFe = "<infNFe versao=\"4.00\" Id=\"NFe" + id + "\"><ide>" + ide + "</ide>"
        + "<emit>" + tag("CNPJ", options.cnpj) + tag("xNome", "LOJA DE TESTE LTDA")
        + "<enderEmit><xLgr>RUA A</xLgr><nro>1</nro><xBairro>CENTRO</xBairro><cMun>3550308</cMun><xMun>SAO PAULO</xMun>"
          "<UF>SP</UF><CEP>01001000</CEP><cPais>1058</cPais><xPais>BRASIL</xPais></enderEmit>"
        + tag("IE", "111111111111") + tag("CRT", "1") + "</emit>" + dest
        + "<det nItem=\"1\"><prod><cProd>1</cProd><cEAN>SEM GTIN</cEAN><xProd>PRODUTO DE TESTE</xProd>"
          "<NCM>21069090</NCM><CFOP>5102</CFOP><uCom>UN</uCom><qCom>1.0000</qCom><vUnCom>10.00</vUnCom>"
          "<vProd>10.00</vProd><cEANTrib>SEM GTIN</cEANTrib><uTrib>UN</uTrib><qTrib>1.0000</qTrib>"
          "<vUnTrib>10.00</vUnTrib><indTot>1</indTot></prod><imposto><ICMS><ICMSSN102><orig>0</orig>"
          "<CSOSN>102</CSOSN></ICMSSN102></ICMS><PIS><PISNT><CST>07</CST></PISNT></PIS><COFINS><COFINSNT>"
          "<CST>07</CST></COFINSNT></COFINS></imposto></det>"
          "<total><ICMSTot><vBC>0.00</vBC><vICMS>0.00</vICMS><vICMSDeson>0.00</vICMSDeson><vFCP>0.00</vFCP>"
          "<vBCST>0.00</vBCST><vST>0.00</vST><vFCPST>0.00</vFCPST><vFCPSTRet>0.00</vFCPSTRet><vProd>10.00</vProd>"
          "<vFrete>0.00</vFrete><vSeg>0.00</vSeg><vDesc>0.00</vDesc><vII>0.00</vII><vIPI>0.00</vIPI>"
          "<vIPIDevol>0.00</vIPIDevol><vPIS>0.00</vPIS><vCOFINS>0.00</vCOFINS><vOutro>0.00</vOutro>"
          "<vNF>10.00</vNF></ICMSTot></total><transp><modFrete>9</modFrete></transp>"
          "<pag><detPag><tPag>01</tPag><vPag>10.00</vPag></detPag></pag>"
          "<infRespTec><CNPJ>44555666000181</CNPJ><xContato>SUPORTE</xContato><email>suporte@example.com</email>"
          "<fone>5133334444</fone></infRespTec>"
        + (options.invalidSchema ? "<semLugar>1</semLugar>" : "") + "</infNFe>";
    const std::string placeholder = "QRCODE";
    const std::string unsignedXml = "<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\">" + infNFe
        + "<infNFeSupl><qrCode>" + placeholder + "</qrCode>"
          "<urlChave>https://www.homologacao.nfce.fazenda.sp.gov.br/consulta</urlChave></infNFeSupl>"
        + signature_template("NFe" + id) + "</NFe>";
    std::string edited = unsignedXml;
    for (const auto& [from, to] : options.edits)
        if (const auto at = edited.find(from); at != std::string::npos)
            edited.replace(at, from.size(), to);
    std::string signedXml = sign_with_xmlsec(edited, "infNFe", signer);

    // The QR code lies outside the signed part; its offline form needs the digest.
    std::string parameters = chave + "|2|2|";
    if (options.tpEmis == 9) {
        const auto start = signedXml.find("<DigestValue>") + 13;
        const std::string digest = signedXml.substr(start, signedXml.find("</DigestValue>") - start);
        parameters += dhEmi.substr(8, 2) + "|10.00|" + upper_hex_of_text(digest) + "|";
    }
    parameters += options.idCsc;
    const std::string qr_code = options.qrBase + "?p=" + parameters + "|"
        + sha1_upper_hex(parameters + options.csc);
    signedXml.replace(signedXml.find(placeholder), placeholder.size(), qr_code);
    return {chave, signedXml};
}

std::string envi_n_fe(const std::string& signedNFe, bool synchronous)
{
    return "<enviNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><idLote>1</idLote><indSinc>"
        + std::string(synchronous ? "1" : "0") + "</indSinc>" + signedNFe + "</enviNFe>";
}

std::string cancellation(const std::string& chave, const std::string& nProt, const Credentials& signer, int sequence,
                         const std::string& tpEvento, const std::string& xJust)
{
    const std::string id = "ID" + tpEvento + chave + padded(sequence, 2);
    const std::string evento = "<evento xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.00\"><infEvento Id=\""
        + id + "\">" + tag("cOrgao", "35") + tag("tpAmb", "2") + tag("CNPJ", chave.substr(6, 14)) + tag("chNFe", chave)
        + tag("dhEvento", format_date_time(std::chrono::system_clock::now())) + tag("tpEvento", tpEvento)
        + tag("nSeqEvento", std::to_string(sequence)) + tag("verEvento", "1.00")
        + "<detEvento versao=\"1.00\"><descEvento>Cancelamento</descEvento>" + tag("nProt", nProt)
        + tag("xJust", xJust) + "</detEvento></infEvento>" + signature_template(id)
        + "</evento>";
    return "<envEvento xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.00\"><idLote>1</idLote>"
        + sign_with_xmlsec(evento, "infEvento", signer) + "</envEvento>";
}

std::string voiding(long first, long last, const Credentials& signer, int serie)
{
    const std::string year = format_date_time(std::chrono::system_clock::now()).substr(2, 2);
    const std::string id = "ID35" + year + kShopCnpj + "65" + padded(serie, 3) + padded(first, 9) + padded(last, 9);
    const std::string inut = "<inutNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><infInut Id=\"" + id
        + "\">" + tag("tpAmb", "2") + tag("xServ", "INUTILIZAR") + tag("cUF", "35") + tag("ano", year)
        + tag("CNPJ", kShopCnpj) + tag("mod", "65") + tag("serie", std::to_string(serie))
        + tag("nNFIni", std::to_string(first)) + tag("nNFFin", std::to_string(last))
        + tag("xJust", "FALHA NO GERENCIAMENTO DA SEQUENCIA") + "</infInut>" + signature_template(id) + "</inutNFe>";
    return sign_with_xmlsec(inut, "infInut", signer);
}

std::string consultation(const std::string& chave)
{
    return "<consSitNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><tpAmb>2</tpAmb>"
           "<xServ>CONSULTAR</xServ>" + tag("chNFe", chave) + "</consSitNFe>";
}

int protocol_status(const Answer& answer)
{
    return std::atoi(text(find_element(find_element(answer.root(), "protNFe"), "cStat")).c_str());
}

Answer authorise_nfce(const NfceOptions& options, const Credentials& signer)
{
    return call(SefazService::Autorizacao, envi_n_fe(build_nfce(options, signer).xml));
}

}  // namespace kv::sim::test
