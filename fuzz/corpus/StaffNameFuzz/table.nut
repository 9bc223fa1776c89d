StaffName <- { a = 1 };
