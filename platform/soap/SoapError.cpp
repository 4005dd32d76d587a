#include "soap/SoapError.h"

namespace plat::soap {

SoapFault::SoapFault(QString faultString, QString faultCode, QString faultActor, QString detail)
    : SoapError(std::move(faultString)),
      faultCode_(std::move(faultCode)),
      faultActor_(std::move(faultActor)),
      detail_(std::move(detail)) {}

TransportError::TransportError(QString message, bool timedOut)
    : SoapError(std::move(message)), timedOut_(timedOut) {}

}  // namespace plat::soap
