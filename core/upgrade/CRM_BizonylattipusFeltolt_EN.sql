-- The document kinds an inquiry can link to.
INSERT INTO crm_bizonylattipus (mozgas, megnevezes, rejtett) VALUES
('B', 'Enter product', 1),
('Q', 'Vendor invoice with stock movement', 1),
('V', 'Delivery note withdrawal', 1),
('A', 'Transfer product', 1),
('S', 'Invoice', 0),
('Z', 'Delivery note', 0),
('K', 'Check out product', 1),
('D', 'Vendor invoice without stock movement', 1),
('E', 'Manual invoice without stock movement', 1),
('Y', 'Delivery note without stock movement', 1),
('P', 'Cash receipt', 0),
('R', 'Confirmation', 0),
('M', 'Order', 1),
('J', 'Price quotation', 0),
('I', 'Cash receipt withdrawal', 1);
