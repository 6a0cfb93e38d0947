#pragma once
// The data form a dataset, data source or query belongs to, for the rules that
// change the controls of the form whose record raised the event. (The calling form
// of the parameters is the one whose button ran last, not necessarily this one.)

class QObject;
class TZULForm;

// The form among the object's owners; nullptr when there is none.
TZULForm* OwnerForm(QObject* object);
