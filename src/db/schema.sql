-- The station's tables. Text that the station compares, searches or groups on is NOCASE;
-- weights, prices and amounts are REAL; dates are ISO text (yyyy-MM-dd); times are HH:mm;
-- Yes/No values are 0/1. The settings tables (other, port, smsset, usbset, multiwe, bpath, fld,
-- colour, printer, passwd and the wide layout tables) are made from their column lists in Settings.

CREATE TABLE weight (
    ID INTEGER NOT NULL,
    cust_name TEXT COLLATE NOCASE,
    veh_type TEXT COLLATE NOCASE,
    veh_no TEXT COLLATE NOCASE,
    product TEXT COLLATE NOCASE,
    gwtdate TEXT,
    gwttime TEXT,
    gwt REAL,
    twtdate TEXT,
    twttime TEXT,
    twt REAL,
    nwt REAL,
    charge REAL,
    fmode TEXT COLLATE NOCASE,
    smode TEXT COLLATE NOCASE,
    noedit TEXT COLLATE NOCASE,
    lno TEXT COLLATE NOCASE,
    lcity TEXT COLLATE NOCASE,
    lname TEXT COLLATE NOCASE,
    use TEXT COLLATE NOCASE,
    slpdt TEXT,
    pic TEXT,
    inout TEXT COLLATE NOCASE,
    challan TEXT COLLATE NOCASE,
    transporter TEXT COLLATE NOCASE,
    source TEXT COLLATE NOCASE,
    desti TEXT COLLATE NOCASE,
    bags TEXT COLLATE NOCASE,
    ratept REAL,
    totamt REAL,
    adfield1 TEXT COLLATE NOCASE,
    adfield2 TEXT COLLATE NOCASE,
    adfield3 TEXT COLLATE NOCASE,
    adfield4 TEXT COLLATE NOCASE,
    adfield5 TEXT COLLATE NOCASE,
    adfield6 TEXT COLLATE NOCASE,
    trans TEXT COLLATE NOCASE,
    wb TEXT NOT NULL COLLATE NOCASE,
    secweighby TEXT COLLATE NOCASE,
    UNIQUE (ID, wb)
) STRICT;
CREATE INDEX weight_by_wb_state ON weight (wb, noedit);
-- The next slip number of a weighbridge is its highest ID: found at the end of this index.
CREATE INDEX weight_by_wb_slip ON weight (wb, ID);
-- The pending list of a weighbridge, already in slip order: only the few slips that wait for a weight.
-- Its condition is the pending list's own, so that the list's query can use it.
CREATE INDEX weight_pending ON weight (wb, ID) WHERE noedit IN ('notare', 'nogross');
CREATE INDEX weight_by_slip_date ON weight (slpdt);
-- The reports: the slips of one weighbridge first weighed in a range of days, and the lowest slip
-- number of each of those days, where a preview's first page starts.
CREATE INDEX weight_by_wb_day ON weight (wb, slpdt, ID);
CREATE INDEX weight_by_vehicle ON weight (veh_no);

CREATE TABLE axle (
    ID INTEGER NOT NULL,
    axleno INTEGER NOT NULL,
    wt REAL,
    wb TEXT NOT NULL COLLATE NOCASE,
    UNIQUE (ID, wb, axleno)
) STRICT;

CREATE TABLE veh (
    vehno TEXT NOT NULL COLLATE NOCASE UNIQUE,
    twt REAL
) STRICT;

-- The recharge and booking times keep their seconds (HH:mm:ss), unlike the slips' times. Rows
-- written before that hold HH:mm and are shown as stored.
CREATE TABLE prepaidbal (
    transid INTEGER NOT NULL UNIQUE,
    party TEXT COLLATE NOCASE,
    balamt REAL,
    baldate TEXT,
    baltime TEXT
) STRICT;

CREATE TABLE prepaidusage (
    slipno TEXT COLLATE NOCASE,
    party TEXT COLLATE NOCASE,
    usageamt REAL,
    usedate TEXT,
    usetime TEXT
) STRICT;
-- Every booking and recharge sums the party's rows again.
CREATE INDEX prepaidusage_by_party ON prepaidusage (party);
CREATE INDEX prepaidbal_by_party ON prepaidbal (party);

CREATE TABLE remainbal (
    party TEXT NOT NULL COLLATE NOCASE UNIQUE,
    balamt REAL
) STRICT;

CREATE TABLE bill (
    BILLNO INTEGER NOT NULL UNIQUE,
    NAME TEXT COLLATE NOCASE,
    FDATE TEXT,
    TDATE TEXT,
    AMOUNT REAL,
    PAID INTEGER
) STRICT;

-- upass holds a salted hash; a card user has none.
CREATE TABLE use (
    uname TEXT NOT NULL COLLATE NOCASE UNIQUE,
    upass TEXT,
    stat INTEGER NOT NULL DEFAULT 0,
    allowrpt INTEGER,
    allowdel INTEGER,
    allowunlock INTEGER,
    allowticketsett INTEGER,
    allowmst INTEGER,
    allowpwdchg INTEGER,
    allowpanel INTEGER,
    allowdisplaysett INTEGER
) STRICT;

CREATE TABLE userlog (
    ID INTEGER PRIMARY KEY,
    uname TEXT COLLATE NOCASE,
    dat TEXT,
    logintime TEXT,
    logouttime TEXT
) STRICT;

CREATE TABLE customer (
    name TEXT NOT NULL COLLATE NOCASE UNIQUE,
    address TEXT COLLATE NOCASE,
    city TEXT COLLATE NOCASE,
    phone TEXT COLLATE NOCASE,
    mobile TEXT COLLATE NOCASE,
    trans TEXT COLLATE NOCASE
) STRICT;

CREATE TABLE rname (
    name TEXT NOT NULL COLLATE NOCASE UNIQUE,
    address TEXT COLLATE NOCASE,
    city TEXT COLLATE NOCASE,
    phone TEXT COLLATE NOCASE,
    mobile TEXT COLLATE NOCASE
) STRICT;

CREATE TABLE rcity (city TEXT COLLATE NOCASE) STRICT;
CREATE TABLE city (city TEXT COLLATE NOCASE) STRICT;
CREATE TABLE dcity (dcity TEXT COLLATE NOCASE) STRICT;
CREATE TABLE transport (transport TEXT COLLATE NOCASE) STRICT;
CREATE TABLE productlist (product TEXT COLLATE NOCASE) STRICT;
CREATE TABLE vehiclelist (vname TEXT COLLATE NOCASE) STRICT;
CREATE TABLE fld1mst (fld1 TEXT COLLATE NOCASE) STRICT;
CREATE TABLE fld2mst (fld2 TEXT COLLATE NOCASE) STRICT;
CREATE TABLE fld3mst (fld3 TEXT COLLATE NOCASE) STRICT;
CREATE TABLE fld4mst (fld4 TEXT COLLATE NOCASE) STRICT;
CREATE TABLE fld5mst (fld5 TEXT COLLATE NOCASE) STRICT;
CREATE TABLE fld6mst (fld6 TEXT COLLATE NOCASE) STRICT;

CREATE TABLE ratelist (
    ID INTEGER NOT NULL UNIQUE,
    vname TEXT COLLATE NOCASE,
    fweight REAL,
    tweight REAL,
    rate REAL
) STRICT;

CREATE TABLE rfiddata (
    ID TEXT NOT NULL COLLATE NOCASE UNIQUE,
    veh_no TEXT COLLATE NOCASE,
    party TEXT COLLATE NOCASE,
    product TEXT COLLATE NOCASE,
    lname TEXT COLLATE NOCASE,
    transporter TEXT COLLATE NOCASE,
    source TEXT COLLATE NOCASE,
    desti TEXT COLLATE NOCASE,
    ratept REAL,
    tare REAL,
    charge REAL
) STRICT;
