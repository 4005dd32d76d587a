#pragma once

#include "core/Error.h"

namespace plat::soap {

// A SOAP message could not be written or read, or a contract was used against
// its declaration.
class SoapError : public Error {
  public:
    using Error::Error;
};

// The service answered with a SOAP fault. The message is the fault string.
class SoapFault : public SoapError {
  public:
    SoapFault(QString faultString, QString faultCode, QString faultActor, QString detail);
    const QString& faultCode() const { return faultCode_; }
    const QString& faultActor() const { return faultActor_; }
    const QString& detail() const { return detail_; }

  private:
    QString faultCode_;
    QString faultActor_;
    QString detail_;
};

// The call did not reach an answer: network, TLS, HTTP status or time-out.
class TransportError : public SoapError {
  public:
    TransportError(QString message, bool timedOut = false);
    bool timedOut() const { return timedOut_; }

  private:
    bool timedOut_;
};

}  // namespace plat::soap
