#include "tools/kv-admin/admin/fiscal_settings.h"

#include "core/documents.h"
#include "data/catalogue/catalogue.h"
#include "fiscal/pki/certificate.h"
#include "fiscal/sefaz/confnf.h"
#include "tools/kv-admin/admin/admin_error.h"
#include "tools/kv-admin/admin/terminal_init.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace kv::admin {

namespace {

using S = QString;

constexpr int kLastSeries = 889;

void require_confignf(data::Connection& shop)
{
    if (shop.scalar(S("select count(*) from confignf")).toInt() == 0)
        throw AdminError(S("A configuração fiscal (confignf) está vazia: crie a loja com kv-admin init-shop."));
}

void write_private_copy(const QByteArray& bytes, const QString& file)
{
    const QString partial = file + S(".novo");
    QFile::remove(partial);
    QFile out(partial);
    if (!out.open(QIODevice::WriteOnly) || !out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) ||
        out.write(bytes) != bytes.size() || !out.flush()) {
        out.remove();
        throw AdminError(S("Não foi possível gravar \"%1\": %2").arg(file, out.errorString()));
    }
    out.close();
    QFile::remove(file);
    if (!QFile::rename(partial, file))
        throw AdminError(S("Não foi possível gravar \"%1\".").arg(file));
}

} // namespace

QString certificate_copy_file(const QString& terminalDir)
{
    return QDir(terminalDir).absoluteFilePath(S("certificado.pfx"));
}

CertificateInfo install_certificate(const QString& terminalDir, const QString& pfxFile, const QString& password,
                                    const QDateTime& now)
{
    const int widest = data::textWidth("path", "Senha_Certificado_PFX");
    if (password.size() > widest)
        throw AdminError(S("A senha do certificado passa de %1 caracteres, o que o terminal guarda.").arg(widest));
    QFile in(pfxFile);
    if (!in.open(QIODevice::ReadOnly))
        throw AdminError(S("Não foi possível ler \"%1\": %2").arg(pfxFile, in.errorString()));
    const QByteArray bytes = in.readAll();
    CertificateInfo info;
    try {
        const fiscal::ShopCertificate certificate = fiscal::load_pfx(bytes, password);
        info = {certificate.commonName(), certificate.cnpj(), certificate.notBefore(), certificate.notAfter()};
    } catch (const fiscal::PkiError& e) {
        throw AdminError(S("O certificado não abriu com essa senha (ou o arquivo não é um PFX): %1")
                             .arg(QString::fromStdString(e.what())));
    }
    if (now < info.notBefore || now > info.notAfter)
        throw AdminError(S("O certificado de %1 vale de %2 a %3: fora da validade hoje.")
                             .arg(info.holder, info.notBefore.toString(S("dd/MM/yyyy")),
                                  info.notAfter.toString(S("dd/MM/yyyy"))));
    data::Connection local = open_terminal_dir(terminalDir);
    const QString copy = certificate_copy_file(terminalDir);
    write_private_copy(bytes, copy);
    local.exec(S("update path set tipo_certificado=?, Pasta_arquivo_PFX=?, Senha_Certificado_PFX=?"),
               {1, copy, password});
    return info;
}

void set_csc(data::Connection& shop, const QString& id, const QString& token)
{
    static const QRegularExpression idShape(S("^\\d{1,6}$"));
    static const QRegularExpression tokenShape(S("^[A-Za-z0-9]{16,36}$"));
    if (!idShape.match(id.trimmed()).hasMatch())
        throw AdminError(S("Identificador do CSC inválido: %1 (até seis algarismos).").arg(id));
    if (!tokenShape.match(token.trimmed()).hasMatch())
        throw AdminError(S("CSC inválido: de 16 a 36 letras e algarismos, como a SEFAZ o forneceu."));
    require_confignf(shop);
    shop.exec(S("update confignf set NFCE_id_token=?, NFCE_token=?"),
              {id.trimmed().rightJustified(6, u'0'), token.trimmed()});
}

void set_environment(data::Connection& shop, const QString& environment)
{
    const QString name = environment.trimmed().toLower();
    if (name != u"homologacao" && name != u"producao")
        throw AdminError(S("Ambiente desconhecido: %1 (homologacao ou producao).").arg(environment));
    require_confignf(shop);
    shop.exec(S("update confignf set operacao=?"), {name == u"producao" ? 1 : 0});
}

void set_series(data::Connection& shop, const QString& series)
{
    bool ok = false;
    const int number = series.trimmed().toInt(&ok);
    if (!ok || number < 0 || number > kLastSeries)
        throw AdminError(S("Série inválida: %1 (de 0 a %2).").arg(series).arg(kLastSeries));
    require_confignf(shop);
    shop.exec(S("update confignf set NFCE_Serie=?"), {number});
}

void set_technician(const QString& terminalDir, const Technician& technician)
{
    if (!core::is_valid_cnpj(technician.cnpj))
        throw AdminError(S("CNPJ do responsável técnico inválido: %1").arg(technician.cnpj));
    if (technician.contato.trimmed().isEmpty() || !technician.email.contains(u'@') ||
        core::digits_only(technician.fone).size() < 6)
        throw AdminError(S("O responsável técnico precisa de contato, e-mail e telefone."));
    fiscal::Confnf conf = fiscal::carregar_confnf(terminalDir);
    conf.RespTecCNPJ = core::document_chars(technician.cnpj);
    conf.RespTecContato = technician.contato.trimmed();
    conf.RespTecEmail = technician.email.trimmed();
    conf.RespTecFone = core::digits_only(technician.fone);
    fiscal::gravar_confnf(QDir(terminalDir).filePath(S("confnf.xml")), conf);
}

} // namespace kv::admin
