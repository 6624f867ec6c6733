#pragma once

#include "screens/masters/NameAddressMaster.h"

// The party master: parties with their address, phones and default cash or debit mark.
class cust_master : public NameAddressMaster
{
    Q_OBJECT
public:
    explicit cust_master(QWidget *parent = nullptr);
};
