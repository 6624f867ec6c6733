#pragma once

#include "screens/masters/NameAddressMaster.h"

// The supplier master: suppliers with their address and phones.
class royname : public NameAddressMaster
{
    Q_OBJECT
public:
    explicit royname(QWidget *parent = nullptr);
};
