#include "core/Error.h"

namespace plat {

Error::Error(QString message) {
    setMessage(std::move(message));
}

void Error::setMessage(QString message) {
    message_ = std::move(message);
    utf8_ = message_.toStdString();
}

}  // namespace plat
