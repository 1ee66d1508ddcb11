/*
 * Polls the active modal window every 5 ms until one with the given object name appears, then runs
 * the action on it; after 5 s it records a test failure instead.
 */
#include "support/quando_abrir.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

#include <memory>

namespace kv::test {

void quando_abrir(const QString& nome, std::function<void(QWidget*)> acao)
{
    auto* timer = new QTimer;
    auto relogio = std::make_shared<QElapsedTimer>();
    relogio->start();
    QObject::connect(timer, &QTimer::timeout, [timer, relogio, nome, acao = std::move(acao)] {
        QWidget* janela = QApplication::activeModalWidget();
        if (janela && janela->objectName() == nome) {
            timer->stop();
            timer->deleteLater();
            acao(janela);
        } else if (relogio->elapsed() > 5000) {
            timer->stop();
            timer->deleteLater();
            ADD_FAILURE() << "window " << nome.toStdString() << " never opened";
            // A different modal window still on screen at the timeout is closed, so it does not
            // stay open.
            if (janela)
                janela->close();
        }
    });
    timer->start(5);
}

} // namespace kv::test
