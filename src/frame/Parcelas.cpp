#include "frame/Parcelas.h"

#include "core/Value.h"
#include "ui/Dialogs.h"

namespace frame {

qint64 QuantidadeParcelas(const QString& texto) {
    const QString t = texto.trimmed();
    const qint64 n = t.isEmpty() ? 0 : plat::Value(t).toInt();
    if (n <= 0) {
        plat::messageDlg(QStringLiteral("Digite a quantidade de parcelas !"), plat::MsgType::Error,
                         plat::Btn::Ok);
        return 0;
    }
    return n;
}

}  // namespace frame
