/*
 * Replaces the alert and password dialogs with lines on standard error when the platform draws no
 * visible window. Every question answers false, and every password request gets a
 * default-constructed authorization.
 */
#include "app/main/headless.h"

#include <QGuiApplication>
#include <QTextStream>

namespace kv::app {

namespace {

void escrever(const QString& texto)
{
    // Qt::endl flushes, so each message appears at once even if the program ends right after.
    QTextStream err(stderr);
    err << texto << Qt::endl;
}

} // namespace

bool sem_tela()
{
    const QString plataforma = QGuiApplication::platformName();
    // Only these two platform names count; any other platform is taken as visible.
    return plataforma == u"offscreen" || plataforma == u"minimal";
}

void HeadlessAlerts::showMessage(const QString& text, const QString&)
{
    escrever(text);
}

bool HeadlessAlerts::ask_question(const QString& text, const QString&)
{
    escrever(text + QStringLiteral(" -> não (sem tela para responder)"));
    return false;
}

void HeadlessAlerts::show_message_detail(const QString& text, const QString& detail)
{
    escrever(text + u'\n' + detail);
}

bool HeadlessAlerts::ask_question_detail(const QString& text, const QString& detail)
{
    escrever(text + u'\n' + detail + QStringLiteral("\n-> não (sem tela para responder)"));
    return false;
}

data::Autorizacao HeadlessPasswordPrompt::pedir(int acesso)
{
    escrever(QStringLiteral("Segurança (%1): sem tela para pedir a senha").arg(acesso));
    return {};
}

} // namespace kv::app
