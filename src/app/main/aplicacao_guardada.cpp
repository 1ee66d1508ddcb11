/*
 * While alerts are set, each event is delivered inside guarda_erro_banco, and the handled flag is
 * passed back.
 */
#include "app/main/aplicacao_guardada.h"

#include "ui/guarda_erro_banco.h"

namespace kv::app {

bool AplicacaoGuardada::notify(QObject* receiver, QEvent* event)
{
    if (!alerts_)
        return QApplication::notify(receiver, event);
    bool tratado = false;
    guarda_erro_banco(*alerts_, [&] { tratado = QApplication::notify(receiver, event); });
    return tratado;
}

} // namespace kv::app
